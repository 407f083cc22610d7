// SPDX-License-Identifier: MIT
#include "core/frm_main.h"

#include <algorithm>

#include "core/field_geometry.h"
#include "core/run_cycle.h"
#include "core/layout.h"

namespace zelvora {

// Builds the window model and carries out the changes that handlers ask of it. The constructor
// fills the controls from the static description, then has the host measure the labels. Setters
// for nodes, cells and captions compare with the stored value first and add to `damage` only on a
// real change; field rectangles are shifted to window twips and clipped on the way. Map marks skip
// `damage` and go straight to the host.
template <typename Form>
auto FrmMain::collectLabels(Form& form)
{
    std::vector<decltype(&form.lblTitle)> all{&form.lblTitle, &form.Label8, &form.lblIntervals};
    for (auto* group : {&form.Label1, &form.Label2, &form.Label3, &form.Label4, &form.Label5, &form.Label7,
                        &form.lblBase, &form.lblInternal, &form.lblActive, &form.lblStandby})
        for (auto& label : *group) all.push_back(&label);
    // Three elements make this array a different type from the pairs above, so it cannot join
    // their braced list.
    for (auto& label : form.Label6) all.push_back(&label);
    return all;
}

FrmMain::FrmMain(Host& host) : host_(&host)
{
    createFieldControls(*this);
    createLayoutControls(*this);
    tmrCar = Timer{.intervalMs = clock::carPeriodMs, .enabled = false};
    tmrSystem = Timer{.intervalMs = clock::systemPeriodMs, .enabled = false};
    scaleWidth = layout::designInnerWidth;
    scaleHeight = layout::designInnerHeight;
    // Needs the captions, fonts and right edges that createLayoutControls has just set.
    for (Label* label : collectLabels(*this)) fitToText(*label);
    damage.clear();
}

std::vector<const Label*> FrmMain::labels() const { return collectLabels(*this); }

RectF FrmMain::fieldToWindow(const RectF& r) const
{
    return r.translated(field.rect.left, field.rect.top);
}

void FrmMain::touchField(const RectF& fieldRect)
{
    // The field clips its children, so nothing outside it needs repainting.
    const RectF w = fieldToWindow(fieldRect);
    const double left = std::max<double>(w.left, field.rect.left);
    const double top = std::max<double>(w.top, field.rect.top);
    const double right = std::min(w.right(), field.rect.right());
    // Cell 8 runs from 6480 to 9735 in a field 9720 high, so its last 15 twips are cut and a
    // height of 3240 is recorded.
    const double bottom = std::min(w.bottom(), field.rect.bottom());
    if (right <= left || bottom <= top) return;
    touch({float(left), float(top), float(right - left), float(bottom - top)});
}

// The car moves in steps of a fraction of a pixel: rather than record every step, the host compares
// the car's box on the screen with the one it painted last.
void FrmMain::setCarLeft(float left) { car.rect.left = left; }

void FrmMain::setCarTop(float top) { car.rect.top = top; }

bool FrmMain::setNodeFill(int k, Colour c)
{
    if (k < 0 || k >= nodeCount) return false;
    if (s[k].fillColor != c) {
        s[k].fillColor = c;
        touchField(s[k].rect);
    }
    return true;
}

bool FrmMain::setCellBackColor(int i, Colour c)
{
    if (i < 0 || i >= cellCount) return false;
    if (cell[i].backColor != c) {
        cell[i].backColor = c;
        // A hidden cell only stores the colour; setCellVisible records its rectangle when it is
        // shown.
        if (cell[i].visible) touchField(cell[i].rect);
    }
    return true;
}

bool FrmMain::setCellVisible(int i, bool visible)
{
    if (i < 0 || i >= cellCount) return false;
    if (cell[i].visible != visible) {
        cell[i].visible = visible;
        touchField(cell[i].rect);
    }
    return true;
}

void FrmMain::setCaption(Label& label, std::string text)
{
    if (label.caption == text) return;
    // Recorded before and after the change, because fitting may shrink or shift the box and the
    // old area must be repainted too.
    touch(label.rect);
    label.caption = std::move(text);
    fitToText(label);
    touch(label.rect);
}

void FrmMain::fitToText(Label& label)
{
    if (!label.fitsText) return;
    const SizeF size = host_->measureText(label.font, label.caption);
    label.rect.width = size.width;
    label.rect.height = size.height;
    // Measured from the fixed design edge, so repeated fits do not drift: with designRight 15000,
    // a width of 300 puts the left at 14700.
    if (label.alignment == Alignment::Right) label.rect.left = float(double(label.designRight) - size.width);
}

void FrmMain::mapPoint(float x, float y)
{
    // Colour and width are read at the moment of the call, so set them on Picture1 first.
    host_->drawOnMap(Mark{Mark::Kind::Point, x, y, x, y, Picture1.foreColor, Picture1.drawWidthPx});
}

void FrmMain::mapLine(float x1, float y1, float x2, float y2)
{
    host_->drawOnMap(Mark{Mark::Kind::Line, x1, y1, x2, y2, Picture1.foreColor, Picture1.drawWidthPx});
}

void FrmMain::setInnerSize(float width, float height)
{
    scaleWidth = width;
    scaleHeight = height;
}

bool FrmMain::isOnSurface(float x, float y) const
{
    if (field.rect.contains(x, y) || Picture1.rect.contains(x, y)) return false;
    if (imgLogo.rect.contains(x, y) || Image1.rect.contains(x, y)) return false;
    for (const Label* label : labels())
        if (label->rect.contains(x, y)) return false;
    return true;
}

}  // namespace zelvora

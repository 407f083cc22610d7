// SPDX-License-Identifier: MIT
#include "live/view_scale.h"

#include <algorithm>
#include <cmath>

#include "core/frm_main.h"
#include "core/layout.h"

namespace zelvora {

SizeF designContent(const FrmMain& form)
{
    double right = std::max({form.Image1.rect.right(), form.field.rect.right(), form.Picture1.rect.right()});
    double bottom = std::max({form.Image1.rect.bottom(), form.background.rect.bottom(), form.field.rect.bottom(),
                              form.Picture1.rect.bottom()});
    for (const Label* label : form.labels()) {
        if (label == &form.lblTitle) continue;
        // A right-aligned label grows to the left: its design edge is where it ends.
        right = std::max({right, label->rect.right(), double(label->designRight)});
        bottom = std::max(bottom, label->rect.bottom());
    }
    const double margin = double(form.field.rect.left) - double(form.Image1.rect.left);
    right += margin;
    // The logo and the title stand at the right edge, above the panel; keep them clear of the frame.
    const double titleGroup = double(form.Image1.rect.right()) + form.imgLogo.rect.width + layout::logoGap +
                              form.lblTitle.rect.width + layout::titleRightMargin;
    bottom = std::max({bottom, form.lblTitle.rect.bottom(), form.imgLogo.rect.bottom()});
    return {float(std::max(right, titleGroup)), float(bottom)};
}

void ViewScale::setWindowSize(double widthDip, double heightDip)
{
    widthDip_ = widthDip;
    heightDip_ = heightDip;
}

double ViewScale::automaticScale() const
{
    const double fitX = widthDip_ * twipsPerPixel / content_.width;
    const double fitY = sceneHeightDip() * twipsPerPixel / content_.height;
    return std::clamp(std::min(fitX, fitY), smallestScale, 1.0);
}

double ViewScale::scale() const
{
    return zoomPercent_ ? *zoomPercent_ / 100.0 : automaticScale();
}

void ViewScale::zoomIn()
{
    // The next step strictly above what shows now, so the first press always makes it larger;
    // the small allowance keeps 100% from counting as 99.999...
    const double steps = std::floor(currentPercent() / zoomStepPercent + 1e-6);
    zoomPercent_ = std::clamp(int(steps + 1) * zoomStepPercent, minZoomPercent, maxZoomPercent);
}

void ViewScale::zoomOut()
{
    // A window so small that it shows less than 50% already keeps what it shows: smaller is never larger.
    if (currentPercent() <= minZoomPercent) return;
    const double steps = std::ceil(currentPercent() / zoomStepPercent - 1e-6);
    zoomPercent_ = std::max(minZoomPercent, int(steps - 1) * zoomStepPercent);
}

SizeF ViewScale::modelInnerSize() const
{
    const double s = scale();
    const double width = widthDip_ * twipsPerPixel / s;
    const double height = heightDip_ * twipsPerPixel / s;
    // At the automatic scale the window holds the scene, so this is the window's own size.
    if (!canScroll()) return {float(width), float(height)};
    return {float(std::max(width, double(content_.width))), float(std::max(height, double(content_.height)))};
}

PointF ViewScale::scrollRange() const
{
    const double s = scale();
    return {std::max(0.0, content_.width * s / twipsPerPixel - widthDip_),
            std::max(0.0, content_.height * s / twipsPerPixel - sceneHeightDip())};
}

bool ViewScale::canScroll() const
{
    // A window too small even for the smallest automatic scale shows its corner, as it always did.
    if (!zoomPercent_) return false;
    const PointF range = scrollRange();
    return range.x > 0 || range.y > 0;
}

PointF ViewScale::scroll() const
{
    if (!canScroll()) return {0, 0};
    const PointF range = scrollRange();
    // The last step of the grid inside the range, so the view always stands on the grid.
    return {std::clamp(scroll_.x, 0.0, std::floor(range.x / grid_) * grid_),
            std::clamp(scroll_.y, 0.0, std::floor(range.y / grid_) * grid_)};
}

void ViewScale::scrollBy(double dxDip, double dyDip, double gridDip)
{
    // From where the view stands now, so a move after a zoom out starts inside the scene.
    const PointF now = scroll();
    grid_ = gridDip > 0 ? gridDip : 1.0;
    scroll_ = {std::round((now.x + dxDip) / grid_) * grid_, std::round((now.y + dyDip) / grid_) * grid_};
    scroll_ = scroll();
}

PointF ViewScale::toModel(PointF windowDip) const
{
    const double s = scale();
    const PointF at = scroll();
    return {(windowDip.x + at.x) * twipsPerPixel / s, (windowDip.y + at.y) * twipsPerPixel / s};
}

PointF ViewScale::toWindow(PointF twips) const
{
    const double s = scale();
    const PointF at = scroll();
    return {twips.x * s / twipsPerPixel - at.x, twips.y * s / twipsPerPixel - at.y};
}

}  // namespace zelvora

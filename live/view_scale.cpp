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

namespace {

/// Twips between two packed rows of the panel, and between its two blocks in one column.
constexpr double rowGap = 60;
constexpr double blockGap = 240;
/// Twips round the panel's rows, and round the title with the logo.
constexpr double panelPad = 120;
/// The title with the logo, at this share of the rows' scale: its caption, 2.5 times theirs, is
/// then as large as theirs at least, and it takes little room below them.
constexpr double titleShare = 0.4;
/// The field's part never grows beyond the design's own size, nor the panel's.
constexpr double largestPartScale = 1.0;

struct Row {
    double top = 0, bottom = 0;
};

/// The rows of the panel as the design stacks them: each block's heading and lines, then the
/// note on the nodes' computing and the count of intervals.
struct PanelRows {
    double left = 0, right = 0;  ///< shared by all rows, twips
    std::vector<Row> block[2];
    std::vector<Row> footer;
};

Row rowOf(std::initializer_list<const Label*> labels)
{
    Row r{1e300, -1e300};
    for (const Label* l : labels) {
        r.top = std::min(r.top, double(l->rect.top));
        r.bottom = std::max(r.bottom, l->rect.bottom());
    }
    return r;
}

PanelRows panelRows(const FrmMain& f)
{
    PanelRows rows;
    for (int i = 0; i < 2; ++i)
        rows.block[i] = {rowOf({&f.Label2[i]}), rowOf({&f.Label1[i]}), rowOf({&f.Label3[i], &f.lblBase[i]}),
                         rowOf({&f.Label4[i], &f.lblInternal[i]}), rowOf({&f.Label7[i]}),
                         rowOf({&f.Label5[i], &f.lblActive[i]}), rowOf({&f.Label6[i], &f.lblStandby[i]})};
    rows.footer = {rowOf({&f.Label8}), rowOf({&f.Label6[2], &f.lblIntervals})};
    rows.left = 1e300, rows.right = -1e300;
    for (const Label* l : f.labels()) {
        if (l == &f.lblTitle) continue;
        rows.left = std::min(rows.left, double(l->rect.left));
        rows.right = std::max({rows.right, l->rect.right(), double(l->designRight)});
    }
    rows.left -= panelPad, rows.right += panelPad;
    return rows;
}

/// One arrangement of the panel's rows: which rows stand in which column, and the gaps before them.
struct Column {
    std::vector<Row> rows;
    std::vector<double> gapBefore;
    [[nodiscard]] double height() const
    {
        double h = 2 * panelPad;
        for (std::size_t i = 0; i < rows.size(); ++i) h += gapBefore[i] + rows[i].bottom - rows[i].top;
        return h;
    }
};

std::vector<Column> arrange(const PanelRows& rows, int columns)
{
    std::vector<Column> out(static_cast<std::size_t>(columns));
    const auto put = [](Column& c, const std::vector<Row>& rs, double firstGap) {
        for (std::size_t i = 0; i < rs.size(); ++i) {
            c.rows.push_back(rs[i]);
            c.gapBefore.push_back(c.rows.size() == 1 ? 0 : (i == 0 ? firstGap : rowGap));
        }
    };
    if (columns == 2) {
        for (int i = 0; i < 2; ++i) {
            put(out[std::size_t(i)], rows.block[i], 0);
            put(out[std::size_t(i)], {rows.footer[std::size_t(i)]}, blockGap);
        }
    } else {
        put(out[0], rows.block[0], 0);
        put(out[0], rows.block[1], blockGap);
        put(out[0], rows.footer, blockGap);
    }
    return out;
}

struct Candidate {
    ViewLayout layout;
    bool fits = false;
};

/// The panel's text size in logical pixels at the design's scale.
double panelTextPx(const FrmMain& f) { return double(std::lround(double(f.Label3[0].font.sizePt) * 4.0 / 3.0)); }

/// What every placement starts from: the panel's rows, the title with the logo round its pad, the field.
struct PanelShape {
    PanelRows rows;
    RectF title;
    RectF field;
    double panelPx = 0;
};

PanelShape panelShape(const FrmMain& f)
{
    PanelShape shape{panelRows(f), {}, f.Image1.rect, panelTextPx(f)};
    RectF& title = shape.title;
    title = {std::min(f.imgLogo.rect.left, f.lblTitle.rect.left), std::min(f.imgLogo.rect.top, f.lblTitle.rect.top), 0, 0};
    title.width = float(std::max(f.imgLogo.rect.right(), f.lblTitle.rect.right()) - title.left);
    title.height = float(std::max(f.imgLogo.rect.bottom(), f.lblTitle.rect.bottom()) - title.top);
    title = {float(title.left - panelPad), float(title.top - panelPad / 2), float(title.width + 2 * panelPad),
             float(title.height + panelPad)};
    return shape;
}

/// The parts for one placement and one number of columns, the field as large as the view leaves it.
Candidate candidate(const PanelShape& shape, Placement placement, int columns, double w, double h, double zoom)
{
    const PanelRows& rows = shape.rows;
    const std::vector<Column> cols = arrange(rows, columns);
    const double columnWidth = rows.right - rows.left;
    double rowsHeight = 0;
    for (const Column& c : cols) rowsHeight = std::max(rowsHeight, c.height());
    const double panelPx = shape.panelPx;
    const RectF& title = shape.title;
    const RectF& field = shape.field;

    // The panel's size in logical pixels at rows' scale s: the rows, and the title below them.
    const auto panelW = [&](double s) {
        return std::max(columns * columnWidth * s, title.width * s * titleShare) / twipsPerPixel;
    };
    const auto panelH = [&](double s) { return (rowsHeight * s + title.height * s * titleShare) / twipsPerPixel; };
    const double least = placedTextPx / panelPx;
    const bool below = placement == Placement::panelBelow;

    double s = least;
    const double fieldW = field.width / twipsPerPixel, fieldH = field.height / twipsPerPixel;
    double sf = below ? std::min(w / fieldW, (h - panelH(s)) / fieldH) : std::min((w - panelW(s)) / fieldW, h / fieldH);
    sf = std::min(sf, largestPartScale);
    Candidate c;
    c.fits = sf >= ViewScale::smallestScale && (below ? panelW(s) <= w : panelH(s) <= h);
    sf = std::max(sf, ViewScale::smallestScale);
    // What the field leaves, the panel takes.
    if (below) s = std::max(s, std::min({w / panelW(1), (h - fieldH * sf) / panelH(1), largestPartScale}));
    else s = std::max(s, std::min({(w - fieldW * sf) / panelW(1), h / panelH(1), largestPartScale}));
    s *= zoom, sf *= zoom;

    ViewLayout& l = c.layout;
    l.placement = placement;
    l.field = {field, sf, {0, 0}};
    const double px = below ? 0 : fieldW * sf, py = below ? fieldH * sf : 0;
    const double panelWidth = panelW(s);
    l.panelX = px, l.panelY = py, l.panelWidth = panelWidth, l.panelHeight = rowsHeight * s / twipsPerPixel;
    if (below) {
        // Upright: the field and the panel in the middle of the width.
        const double across = std::max(w, std::max(fieldW * sf, panelWidth));
        l.field.at.x = (across - fieldW * sf) / 2;
        l.panelX = (across - panelWidth) / 2;
    }
    const double columnDip = columnWidth * s / twipsPerPixel;
    const double columnsLeft = l.panelX + (panelWidth - columns * columnDip) / 2;
    for (std::size_t k = 0; k < cols.size(); ++k) {
        const Column& col = cols[k];
        double y = l.panelY + panelPad * s / twipsPerPixel;
        for (std::size_t i = 0; i < col.rows.size(); ++i) {
            // Each row's twips reach half the gaps round it, so the rows tile the column.
            const double above = i == 0 ? panelPad : col.gapBefore[i] / 2;
            const double under = i + 1 == col.rows.size() ? panelPad : col.gapBefore[i + 1] / 2;
            y += col.gapBefore[i] * s / twipsPerPixel;
            const Row& r = col.rows[i];
            const RectF twips{float(rows.left), float(r.top - above), float(columnWidth), float(r.bottom - r.top + above + under)};
            l.panel.push_back({twips, s, {columnsLeft + double(k) * columnDip, y - above * s / twipsPerPixel}});
            y += (r.bottom - r.top) * s / twipsPerPixel;
        }
    }
    const double st = s * titleShare;
    const double titleW = title.width * st / twipsPerPixel;
    l.panel.push_back({title, st, {l.panelX + (panelWidth - titleW) / 2, l.panelY + l.panelHeight}});
    l.width = below ? std::max(w, std::max(fieldW * sf, panelWidth)) : fieldW * sf + panelWidth;
    l.height = below ? fieldH * sf + panelH(s) : std::max(fieldH * sf, panelH(s));
    c.fits = c.fits && l.width <= w + 1e-9 && l.height <= h + 1e-9;
    return c;
}

}  // namespace

ViewLayout placeParts(const FrmMain& form, double widthDip, double heightDip, double joinedScale, double zoom)
{
    if (panelTextPx(form) * joinedScale >= readableTextPx || widthDip <= 0 || heightDip <= 0) return {};
    const PanelShape shape = panelShape(form);
    // Of the placements that fit, the one with the largest field; where none fits, the panel in
    // two columns below the field in an upright view and beside it in one on its side, and the
    // view scrolls.
    std::optional<Candidate> best;
    for (Placement p : {Placement::panelBelow, Placement::panelBeside})
        for (int columns : {2, 1}) {
            Candidate c = candidate(shape, p, columns, widthDip, heightDip, zoom);
            if (!c.fits) continue;
            if (!best || c.layout.field.scale > best->layout.field.scale + 1e-9) best = std::move(c);
        }
    if (!best) {
        const bool upright = heightDip >= widthDip;
        best = candidate(shape, upright ? Placement::panelBelow : Placement::panelBeside, 2, widthDip, heightDip, zoom);
    }
    return best->layout;
}

std::optional<PointF> ViewLayout::toModel(PointF p) const
{
    const auto through = [&p](const ViewPart& part) {
        return PointF{part.twips.left + (p.x - part.at.x) * twipsPerPixel / part.scale,
                      part.twips.top + (p.y - part.at.y) * twipsPerPixel / part.scale};
    };
    if (field.contains(p)) return through(field);
    for (const ViewPart& part : panel)
        if (part.contains(p)) return through(part);
    return std::nullopt;
}

const ViewPart* ViewLayout::panelPartOf(const RectF& r) const
{
    // Where its top left corner is: a caption's box may reach a little beyond its row's.
    for (const ViewPart& part : panel)
        if (part.twips.contains(r.left, r.top)) return &part;
    return nullptr;
}

ViewLayout ViewScale::layout(const FrmMain& form) const
{
    return placeParts(form, widthDip_, sceneHeightDip(), automaticScale(), scale() / automaticScale());
}

}  // namespace zelvora

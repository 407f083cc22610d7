// SPDX-License-Identifier: MIT
#include "ui/scene_painter.h"

#include "words/words.h"

#include <QPainter>
#include <QPen>

#include "ui/qt_host.h"

// The pictures live in the window's static library, whose resources are registered by hand.
static void initPictures() { Q_INIT_RESOURCE(pictures); }

namespace zelvora {

void registerPictures()
{
    static const bool once = (initPictures(), true);
    (void)once;
}

namespace {

/// The thin single-line border of the map.
const QColor mapBorder(0x80, 0x80, 0x80);

qreal ratioOf(const QPainter& p) { return p.device()->devicePixelRatioF(); }

/// A shape at `origin` (logical pixels of its container); its outline lies inside its rectangle.
void paintShape(QPainter& p, const PixelGrid& grid, const Shape& shape, QPointF origin)
{
    if (!shape.visible) return;
    const QRectF box = grid.rect(shape.rect, origin);
    QRectF figure = box;
    if (shape.kind == ShapeKind::Circle) {
        const double d = std::min(box.width(), box.height());
        figure = QRectF(box.center().x() - d / 2, box.center().y() - d / 2, d, d);
    }
    const bool filled = shape.fillSolid || shape.backOpaque;
    const QColor interior = toQColor(shape.fillSolid ? shape.fillColor : shape.backColor);
    const double pen = shape.outlined ? grid.width(shape.borderWidthPx) : 0;
    const QRectF inner = figure.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2);

    p.setRenderHint(QPainter::Antialiasing, shape.kind == ShapeKind::Circle);
    p.setBrush(filled ? QBrush(interior) : Qt::NoBrush);
    if (shape.outlined) {
        QPen outline(toQColor(shape.borderColor), pen);
        outline.setJoinStyle(Qt::MiterJoin);
        p.setPen(outline);
    } else {
        p.setPen(Qt::NoPen);
    }
    if (shape.kind == ShapeKind::Circle) {
        p.drawEllipse(shape.outlined ? inner : figure);
    } else if (shape.outlined) {
        // The outline of an upright rectangle as four strips: the same pixels as a stroked
        // rectangle, without the stroker, which the map's nine outlines would otherwise go through
        // at every repaint of the map.
        if (filled) p.fillRect(figure.adjusted(pen, pen, -pen, -pen), p.brush());
        const QColor colour = toQColor(shape.borderColor);
        const double w = std::min(pen, figure.width() / 2), h = std::min(pen, figure.height() / 2);
        p.fillRect(QRectF(figure.left(), figure.top(), figure.width(), h), colour);
        p.fillRect(QRectF(figure.left(), figure.bottom() - h, figure.width(), h), colour);
        p.fillRect(QRectF(figure.left(), figure.top() + h, w, figure.height() - 2 * h), colour);
        p.fillRect(QRectF(figure.right() - w, figure.top() + h, w, figure.height() - 2 * h), colour);
    } else {
        p.fillRect(figure, p.brush());
    }
}

void paintLabel(QPainter& p, const PixelGrid& grid, const Label& label)
{
    p.setFont(toQFont(label.font, label.caption, double(label.rect.width) / twipsPerPixel));
    p.setPen(toQColor(label.foreColor));
    const int align = Qt::AlignTop | (label.alignment == Alignment::Right ? Qt::AlignRight : Qt::AlignLeft);
    // A caption's translation, in the caption's own box: the model keeps its German.
    const QString caption = QString::fromStdString(std::string(tr(label.caption)));
    const QRectF designBox(0, 0, double(label.rect.width) / twipsPerPixel, double(label.rect.height) / twipsPerPixel);
    if (grid.isDesignScale()) {
        p.drawText(designBox.translated(double(label.rect.left) / twipsPerPixel, double(label.rect.top) / twipsPerPixel),
                   align | Qt::TextDontClip, caption);
        return;
    }
    // The text as laid out at the design's size, so it takes exactly the box the model measured,
    // and rasterised at the device's resolution through the transform: never a scaled bitmap.
    p.save();
    p.translate(grid.edge(label.rect.left), grid.edge(label.rect.top));
    p.scale(grid.scale(), grid.scale());
    p.drawText(designBox, align | Qt::TextDontClip, caption);
    p.restore();
}

/// A picture from its SVG at the device size of `box`, rendered again only when that size changes.
void renderOnce(QPixmap& pixmap, QSvgRenderer& svg, const QRectF& box, qreal ratio)
{
    const QSize deviceSize = (box.size() * ratio).toSize();
    if (pixmap.size() == deviceSize && pixmap.devicePixelRatio() == ratio) return;
    pixmap = QPixmap(deviceSize);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter cp(&pixmap);
    cp.setRenderHint(QPainter::Antialiasing);
    svg.render(&cp, QRectF(QPointF(0, 0), box.size()));
}

}  // namespace

ScenePainter::ScenePainter()
{
    registerPictures();
    car_.load(QStringLiteral(":/pictures/car.svg"));
    logoSvg_.load(QStringLiteral(":/pictures/logo.svg"));
    logo_.load(QStringLiteral(":/pictures/logo.bmp"));
}

namespace {

/// The fewest logical pixels that are a whole number of device pixels at this ratio (1 at whole
/// ratios, 2 at 1.5, 4 at 1.25 and 1.75), or 0 where no small number is.
int commonPixels(qreal devicePixelRatio)
{
    for (int n = 1; n <= 8; ++n) {
        const double device = n * devicePixelRatio;
        if (std::abs(device - std::round(device)) < 1e-9) return n;
    }
    return 0;
}

}  // namespace

QRegion ScenePainter::onDeviceGrid(const QRegion& changed, qreal devicePixelRatio)
{
    const int n = commonPixels(devicePixelRatio);
    if (n == 1) return changed;
    QRegion out;
    for (const QRect& r : changed) {
        // A ratio without a small common grid: a pixel more on each side than any rounding takes.
        if (n == 0) {
            out += r.adjusted(-1, -1, 1, 1);
            continue;
        }
        const auto down = [n](int v) { return v >= 0 ? v / n * n : -((-v + n - 1) / n * n); };
        const int left = down(r.left()), top = down(r.top());
        const int right = down(r.x() + r.width() + n - 1), bottom = down(r.y() + r.height() + n - 1);
        out += QRect(left, top, right - left, bottom - top);
    }
    return out;
}

QRectF ScenePainter::carPlace(const FrmMain& form, qreal devicePixelRatio) const
{
    const PixelGrid grid(scale_, devicePixelRatio);
    return grid.rect(form.car.rect, grid.rect(form.field.rect).topLeft());
}

QRect ScenePainter::carBox(const FrmMain& form, qreal devicePixelRatio) const
{
    return carPlace(form, devicePixelRatio).toAlignedRect();
}

namespace {
/// What the field's picture shows of a shape.
void addLook(std::vector<std::uint32_t>& look, const Shape& shape)
{
    look.push_back(shape.visible);
    look.push_back(shape.backColor);
    look.push_back(shape.fillColor);
    look.push_back(shape.borderColor);
}
}  // namespace

const QPixmap& ScenePainter::fieldLayer(const FrmMain& form, const PixelGrid& grid, QSize deviceSize, qreal dpr)
{
    std::vector<std::uint32_t> look{form.field.backColor};
    look.reserve(1 + 4 * (form.cell.size() + form.s.size()));
    for (const Shape& cell : form.cell) addLook(look, cell);
    for (const Shape& node : form.s) addLook(look, node);
    if (look == fieldLook_ && fieldLayer_.size() == deviceSize && fieldLayer_.devicePixelRatio() == dpr &&
        fieldLayerScale_ == grid.scale())
        return fieldLayer_;
    fieldLook_ = std::move(look);
    fieldLayerScale_ = grid.scale();
    fieldLayer_ = QPixmap(deviceSize);
    fieldLayer_.setDevicePixelRatio(dpr);
    fieldLayer_.fill(toQColor(form.field.backColor));
    QPainter lp(&fieldLayer_);
    for (const Shape& cell : form.cell) paintShape(lp, grid, cell, {0, 0});
    for (const Shape& node : form.s) paintShape(lp, grid, node, {0, 0});
    return fieldLayer_;
}

QRect ScenePainter::mapInnerArea(const FrmMain& form)
{
    const QRect outer = toPixels(form.Picture1.rect);
    return form.Picture1.border ? outer.adjusted(1, 1, -1, -1) : outer;
}

QRectF ScenePainter::mapInnerBox(const FrmMain& form, double devicePixelRatio) const
{
    const PixelGrid grid(scale_, devicePixelRatio);
    const QRectF outer = grid.rect(form.Picture1.rect);
    const double border = form.Picture1.border ? grid.width(1) : 0;
    return outer.adjusted(border, border, -border, -border);
}

QRect ScenePainter::toWindow(const RectF& twips) const
{
    if (scale_ == 1.0) return toPixels(twips);
    const double s = scale_ / twipsPerPixel;
    return QRectF(twips.left * s, twips.top * s, twips.width * s, twips.height * s).toAlignedRect();
}

void ScenePainter::paintStripes(QPainter& p, const PixelGrid& grid, const Image& frame, const QRect& exposed) const
{
    // Two rows light grey, two rows white, from the top: the pattern repeats in screen pixels, so
    // the stripes stay two pixels high however far the frame is stretched. Under a view scale a
    // stripe is two design pixels on the device grid, never a fraction of a pixel that would
    // beat against the screen's rows.
    const QRectF box = grid.rect(frame.rect);
    const QRectF visible = box.intersected(QRectF(exposed));
    if (visible.isEmpty()) return;
    p.fillRect(visible, Qt::white);
    const QColor grey = toQColor(colour::lightGrey);
    const double stripe = grid.width(2);
    const double period = 2 * stripe;
    const double first = box.top() + std::floor((visible.top() - box.top()) / period) * period;
    for (double y = first; y < visible.bottom(); y += period)
        p.fillRect(QRectF(visible.left(), y, visible.width(), stripe).intersected(visible), grey);
}

void ScenePainter::paintCar(QPainter& p, const QRectF& box)
{
    renderOnce(carPixmap_, car_, box, ratioOf(p));
    p.drawPixmap(box.topLeft(), carPixmap_);
}

void ScenePainter::paintLogo(QPainter& p, const PixelGrid& grid, const QRectF& box)
{
    // The bitmap where it shows pixel for pixel; anywhere else the SVG it was made from.
    if (grid.devicePerDesign() == 1.0) {
        p.drawImage(box.topLeft(), logo_);
        return;
    }
    renderOnce(logoPixmap_, logoSvg_, box, ratioOf(p));
    p.drawPixmap(box.topLeft(), logoPixmap_);
}

void ScenePainter::paint(QPainter& p, const FrmMain& form, const MapCanvas& map, const QRect& exposed)
{
    const PixelGrid grid(scale_, ratioOf(p));
    auto shows = [&](const QRectF& box) { return box.toAlignedRect().intersects(exposed); };

    p.fillRect(exposed, toQColor(form.backColor));
    if (shows(grid.rect(form.background.rect))) paintShape(p, grid, form.background, {0, 0});
    paintStripes(p, grid, form.Image1, exposed);

    const QRectF logo = grid.rect(form.imgLogo.rect);
    if (shows(logo)) paintLogo(p, grid, logo);

    for (const Label* label : form.labels()) {
        // Text may reach a pixel beyond the measured box; repaint a little wider than the box.
        if (shows(grid.rect(label->rect).adjusted(-2, -2, 2, 2))) paintLabel(p, grid, *label);
    }

    const QRectF field = grid.rect(form.field.rect);
    if (shows(field)) {
        p.save();
        const QRectF visible = field.intersected(QRectF(exposed));
        p.setClipRect(visible);
        // The cells and nodes change a few times a second at most: they come from one picture of
        // the field, and a repaint of the moving car is two blits.
        const qreal dpr = ratioOf(p);
        const QPixmap& layer = fieldLayer(form, grid, (field.size() * dpr).toSize(), dpr);
        const QRectF source = visible.translated(-field.topLeft());
        p.drawPixmap(visible, layer, QRectF(source.topLeft() * dpr, source.size() * dpr));
        const QRectF car = grid.rect(form.car.rect, field.topLeft());
        if (shows(car)) paintCar(p, car);
        p.restore();
    }

    const QRectF outer = grid.rect(form.Picture1.rect);
    if (shows(outer)) {
        p.save();
        p.setClipRect(outer.intersected(QRectF(exposed)));
        const QRectF inner = mapInnerBox(form, ratioOf(p));
        p.drawImage(inner.topLeft(), map.image());
        p.save();
        p.setClipRect(inner.intersected(QRectF(exposed)));
        for (const Shape& outline : form.cellcopy) paintShape(p, grid, outline, inner.topLeft());
        p.restore();
        if (form.Picture1.border) {
            // Last, as four strips: at a fractional device-pixel ratio the map's image may reach
            // into the border's device pixels.
            const double b = grid.width(1);
            p.fillRect(QRectF(outer.left(), outer.top(), outer.width(), b), mapBorder);
            p.fillRect(QRectF(outer.left(), outer.bottom() - b, outer.width(), b), mapBorder);
            p.fillRect(QRectF(outer.left(), outer.top(), b, outer.height()), mapBorder);
            p.fillRect(QRectF(outer.right() - b, outer.top(), b, outer.height()), mapBorder);
        }
        p.restore();
    }
}

}  // namespace zelvora

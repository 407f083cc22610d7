// SPDX-License-Identifier: MIT
#include "ui/scene_painter.h"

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

/// A shape at `origin` (logical pixels of its container); its outline lies inside its rectangle.
void paintShape(QPainter& p, const Shape& shape, QPoint origin)
{
    if (!shape.visible) return;
    const QRectF box = QRectF(toPixels(shape.rect).translated(origin));
    QRectF figure = box;
    if (shape.kind == ShapeKind::Circle) {
        const double d = std::min(box.width(), box.height());
        figure = QRectF(box.center().x() - d / 2, box.center().y() - d / 2, d, d);
    }
    const bool filled = shape.fillSolid || shape.backOpaque;
    const QColor interior = toQColor(shape.fillSolid ? shape.fillColor : shape.backColor);
    const double pen = shape.outlined ? shape.borderWidthPx : 0;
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
        p.drawRect(inner);
    } else {
        p.fillRect(figure, p.brush());
    }
}

void paintLabel(QPainter& p, const Label& label)
{
    p.setFont(toQFont(label.font, label.caption, double(label.rect.width) / twipsPerPixel));
    p.setPen(toQColor(label.foreColor));
    const int align = Qt::AlignTop | (label.alignment == Alignment::Right ? Qt::AlignRight : Qt::AlignLeft);
    p.drawText(QRectF(double(label.rect.left) / twipsPerPixel, double(label.rect.top) / twipsPerPixel,
                      double(label.rect.width) / twipsPerPixel, double(label.rect.height) / twipsPerPixel),
               align | Qt::TextDontClip, QString::fromStdString(label.caption));
}

}  // namespace

ScenePainter::ScenePainter()
{
    registerPictures();
    car_.load(QStringLiteral(":/pictures/car.svg"));
    logo_.load(QStringLiteral(":/pictures/logo.bmp"));
}

QRect ScenePainter::carBox(const FrmMain& form)
{
    return toPixels(form.car.rect).translated(toPixels(form.field.rect).topLeft());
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

const QPixmap& ScenePainter::fieldLayer(const FrmMain& form, QSize size, qreal dpr)
{
    std::vector<std::uint32_t> look{form.field.backColor};
    look.reserve(1 + 4 * (form.cell.size() + form.s.size()));
    for (const Shape& cell : form.cell) addLook(look, cell);
    for (const Shape& node : form.s) addLook(look, node);
    const QSize deviceSize = (QSizeF(size) * dpr).toSize();
    if (look == fieldLook_ && fieldLayer_.size() == deviceSize && fieldLayer_.devicePixelRatio() == dpr)
        return fieldLayer_;
    fieldLook_ = std::move(look);
    fieldLayer_ = QPixmap(deviceSize);
    fieldLayer_.setDevicePixelRatio(dpr);
    fieldLayer_.fill(toQColor(form.field.backColor));
    QPainter lp(&fieldLayer_);
    for (const Shape& cell : form.cell) paintShape(lp, cell, {0, 0});
    for (const Shape& node : form.s) paintShape(lp, node, {0, 0});
    return fieldLayer_;
}

QRect ScenePainter::mapInnerArea(const FrmMain& form)
{
    const QRect outer = toPixels(form.Picture1.rect);
    return form.Picture1.border ? outer.adjusted(1, 1, -1, -1) : outer;
}

void ScenePainter::paintStripes(QPainter& p, const Image& frame, const QRect& exposed) const
{
    // Two rows light grey, two rows white, from the top: the pattern repeats in screen pixels, so
    // the stripes stay two pixels high however far the frame is stretched.
    const QRect box = toPixels(frame.rect);
    const QRect visible = box.intersected(exposed);
    if (visible.isEmpty()) return;
    p.fillRect(visible, Qt::white);
    const QColor grey = toQColor(colour::lightGrey);
    const int first = box.top() + ((visible.top() - box.top()) / 4) * 4;
    for (int y = first; y <= visible.bottom(); y += 4)
        p.fillRect(QRect(visible.left(), y, visible.width(), 2).intersected(visible), grey);
}

void ScenePainter::paintCar(QPainter& p, const QRect& box)
{
    const qreal dpr = p.device()->devicePixelRatioF();
    const QSize deviceSize = (QSizeF(box.size()) * dpr).toSize();
    if (carPixmap_.size() != deviceSize) {
        carPixmap_ = QPixmap(deviceSize);
        carPixmap_.setDevicePixelRatio(dpr);
        carPixmap_.fill(Qt::transparent);
        QPainter cp(&carPixmap_);
        cp.setRenderHint(QPainter::Antialiasing);
        car_.render(&cp, QRectF(QPointF(0, 0), QSizeF(box.size())));
    }
    p.drawPixmap(box.topLeft(), carPixmap_);
}

void ScenePainter::paint(QPainter& p, const FrmMain& form, const MapCanvas& map, const QRect& exposed)
{
    p.fillRect(exposed, toQColor(form.backColor));
    if (toPixels(form.background.rect).intersects(exposed)) paintShape(p, form.background, {0, 0});
    paintStripes(p, form.Image1, exposed);

    const QRect logo = toPixels(form.imgLogo.rect);
    if (logo.intersects(exposed)) p.drawImage(logo.topLeft(), logo_);

    for (const Label* label : form.labels()) {
        // Text may reach a pixel beyond the measured box; repaint a little wider than the box.
        if (toPixels(label->rect).adjusted(-2, -2, 2, 2).intersects(exposed)) paintLabel(p, *label);
    }

    const QRect field = toPixels(form.field.rect);
    if (field.intersects(exposed)) {
        p.save();
        const QRect visible = field.intersected(exposed);
        p.setClipRect(visible);
        // The cells and nodes change a few times a second at most: they come from one picture of
        // the field, and a repaint of the moving car is two blits.
        const QPixmap& layer = fieldLayer(form, field.size(), p.device()->devicePixelRatioF());
        const qreal dpr = layer.devicePixelRatio();
        const QRect source = visible.translated(-field.topLeft());
        p.drawPixmap(QRectF(visible), layer,
                     QRectF(source.left() * dpr, source.top() * dpr, source.width() * dpr, source.height() * dpr));
        const QRect car = carBox(form);
        if (car.intersects(exposed)) paintCar(p, car);
        p.restore();
    }

    const QRect outer = toPixels(form.Picture1.rect);
    if (outer.intersects(exposed)) {
        p.save();
        p.setClipRect(outer.intersected(exposed));
        const QRect inner = mapInnerArea(form);
        p.drawImage(inner.topLeft(), map.image());
        p.save();
        p.setClipRect(inner.intersected(exposed));
        for (const Shape& outline : form.cellcopy) paintShape(p, outline, inner.topLeft());
        p.restore();
        if (form.Picture1.border) {
            // Last, as four strips: at a fractional device-pixel ratio the map's image may reach
            // into the border's device pixels.
            p.fillRect(QRect(outer.left(), outer.top(), outer.width(), 1), mapBorder);
            p.fillRect(QRect(outer.left(), outer.bottom(), outer.width(), 1), mapBorder);
            p.fillRect(QRect(outer.left(), outer.top(), 1, outer.height()), mapBorder);
            p.fillRect(QRect(outer.right(), outer.top(), 1, outer.height()), mapBorder);
        }
        p.restore();
    }
}

}  // namespace zelvora

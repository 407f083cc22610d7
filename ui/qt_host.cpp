// SPDX-License-Identifier: MIT
#include "ui/qt_host.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <cmath>

#include "ui/layout.h"

namespace zelvora {

QColor toQColor(Colour c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QFont toQFont(const FontSpec& wanted)
{
    QFont font;
    QStringList families{QString::fromStdString(wanted.face)};
    if (wanted.face == layout::titleFace) families << QStringLiteral("EB Garamond");
    font.setFamilies(families);
    font.setPixelSize(int(std::lround(double(wanted.sizePt) * 4.0 / 3.0)));
    font.setBold(wanted.bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QRect toPixels(const RectF& twips)
{
    const int left = int(std::lround(double(twips.left) / twipsPerPixel));
    const int top = int(std::lround(double(twips.top) / twipsPerPixel));
    const int right = int(std::lround(twips.right() / twipsPerPixel));
    const int bottom = int(std::lround(twips.bottom() / twipsPerPixel));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

SizeF QtHost::measureText(const FontSpec& font, std::string_view text) const
{
    const QFontMetricsF metrics(toQFont(font));
    const QString caption = QString::fromUtf8(text.data(), qsizetype(text.size()));
    // A label covers whole pixels.
    const double width = std::ceil(metrics.horizontalAdvance(caption) - 1e-6);
    const double height = std::ceil(metrics.height() - 1e-6);
    return {float(width * twipsPerPixel), float(height * twipsPerPixel)};
}

void QtHost::drawOnMap(const Mark& mark)
{
    const QRect touched = map.draw(mark);
    if (onMapDrawn && !touched.isEmpty()) onMapDrawn(touched);
}

void MapCanvas::setGeometry(QSize logicalSize, qreal devicePixelRatio)
{
    const QSize deviceSize = (QSizeF(logicalSize) * devicePixelRatio).toSize();
    if (!image_.isNull() && image_.size() == deviceSize) return;
    QImage next(deviceSize, QImage::Format_RGB32);
    next.setDevicePixelRatio(devicePixelRatio);
    next.fill(Qt::white);
    if (!image_.isNull()) {
        QPainter p(&next);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(QPointF(0, 0), QSizeF(logicalSize)), image_);
    }
    image_ = std::move(next);
}

QRect MapCanvas::draw(const Mark& mark)
{
    if (image_.isNull()) return {};
    const double x1 = double(mark.x1) / twipsPerPixel, y1 = double(mark.y1) / twipsPerPixel;
    const double x2 = double(mark.x2) / twipsPerPixel, y2 = double(mark.y2) / twipsPerPixel;
    const double width = mark.widthPx;
    const QRectF bounds = QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)), QPointF(std::max(x1, x2), std::max(y1, y2)))
                              .adjusted(-width, -width, width, width);
    const QRectF area(QPointF(0, 0), image_.deviceIndependentSize());
    if (!bounds.intersects(area)) return {};  // clipped away: nothing to draw or repaint

    QPainter p(&image_);
    const QColor colour = toQColor(mark.color);
    if (mark.kind == Mark::Kind::Point) {
        // A point as wide as the pen: a square centred on it.
        p.fillRect(QRectF(x1 - width / 2, y1 - width / 2, width, width), colour);
    } else {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
    return bounds.toAlignedRect().intersected(area.toAlignedRect());
}

}  // namespace zelvora

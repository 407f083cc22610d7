// SPDX-License-Identifier: MIT
#include "ui/qt_host.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <cmath>
#include <utility>

#include "core/design_metrics.h"
#include "core/layout.h"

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
    // Labels set their text glyph by glyph at the font's own advances, without pair kerning, as
    // the classic form did; that is also what makes their sizes the same on every host.
    font.setKerning(false);
    return font;
}

bool isMetricCompatible(const FontSpec& wanted)
{
    // Liberation Sans has Arial's advance widths glyph for glyph.
    const QString family = QFontInfo(toQFont(wanted)).family();
    return wanted.face == layout::panelFace &&
           (family == QLatin1String("Liberation Sans") || family == QLatin1String("Arial"));
}

bool isStandIn(const FontSpec& wanted)
{
    return wanted.face == layout::titleFace && QFontInfo(toQFont(wanted)).family() != QLatin1String(layout::titleFace);
}

QFont toQFont(const FontSpec& wanted, std::string_view text, double widthPx)
{
    QFont font = toQFont(wanted);
    if (!isStandIn(wanted)) return font;
    // The stand-in for the title's face is spaced out to the named face's width, so the title
    // fills the box it takes in the named face.
    const QString caption = QString::fromUtf8(text.data(), qsizetype(text.size()));
    const qsizetype glyphs = caption.size();
    if (glyphs == 0) return font;
    const double natural = QFontMetricsF(font).horizontalAdvance(caption);
    font.setLetterSpacing(QFont::AbsoluteSpacing, (widthPx - natural) / double(glyphs));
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
    // Where the font on the screen has the design's metrics, or stands in for the title's face,
    // the label takes the design's size: exactly what the headless runner and the browser page
    // take, so a recorded press lands on the same label everywhere and a recording replays bit
    // for bit.
    if (isMetricCompatible(font) || isStandIn(font)) return designTextSize(font, text);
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

void MapCanvas::setGeometry(QSizeF logicalSize, qreal devicePixelRatio, double scale)
{
    const QSize deviceSize = (logicalSize * devicePixelRatio).toSize();
    if (!image_.isNull() && image_.size() == deviceSize && image_.devicePixelRatio() == devicePixelRatio &&
        scale_ == scale)
        return;
    QImage previous = std::exchange(image_, QImage(deviceSize, QImage::Format_RGB32));
    image_.setDevicePixelRatio(devicePixelRatio);
    image_.fill(Qt::white);
    scale_ = scale;
    QPainter p(&image_);
    if (allKept_) {
        for (const Mark& mark : marks_) paintMark(p, mark);  // the painter is set up per mark
    } else if (!previous.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(QPointF(0, 0), image_.deviceIndependentSize()), previous);
    }
}

QRect MapCanvas::draw(const Mark& mark)
{
    if (allKept_) {
        if (marks_.size() < keptMarks) {
            marks_.push_back(mark);
        } else {
            allKept_ = false;
            marks_ = {};
        }
    }
    if (image_.isNull()) return {};
    // Only what changed pixels asks for a repaint: a trail point moves a sixth of a pixel a tick.
    const QRect touched = bounds(mark);
    if (touched.isEmpty()) return {};
    const qreal ratio = image_.devicePixelRatio();
    const QRectF area(touched);
    const QRect device = QRectF(area.topLeft() * ratio, area.bottomRight() * ratio).toAlignedRect().intersected(image_.rect());
    const QImage before = image_.copy(device);
    {
        QPainter p(&image_);
        paintMark(p, mark);
    }
    if (image_.copy(device) == before) return {};
    return touched;
}

QRect MapCanvas::bounds(const Mark& mark) const
{
    const double s = scale_ / twipsPerPixel;
    const double x1 = double(mark.x1) * s, y1 = double(mark.y1) * s;
    const double x2 = double(mark.x2) * s, y2 = double(mark.y2) * s;
    const double width = mark.widthPx * scale_;
    const QRectF box = QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)), QPointF(std::max(x1, x2), std::max(y1, y2)))
                           .adjusted(-width, -width, width, width);
    const QRectF area(QPointF(0, 0), image_.deviceIndependentSize());
    if (!box.intersects(area)) return {};  // clipped away: nothing to draw or repaint
    return box.toAlignedRect().intersected(area.toAlignedRect());
}

void MapCanvas::paintMark(QPainter& p, const Mark& mark) const
{
    const double s = scale_ / twipsPerPixel;
    const double x1 = double(mark.x1) * s, y1 = double(mark.y1) * s;
    const double x2 = double(mark.x2) * s, y2 = double(mark.y2) * s;
    const double width = mark.widthPx * scale_;
    const QColor colour = toQColor(mark.color);
    if (mark.kind == Mark::Kind::Point) {
        // A point as wide as the pen: a square centred on it; under a view scale on whole device
        // pixels, so a trail stays a row of sharp dots.
        QRectF square(x1 - width / 2, y1 - width / 2, width, width);
        if (scale_ != 1.0) {
            const qreal ratio = image_.devicePixelRatio();
            const double side = std::max(1.0, std::round(width * ratio));
            const double left = std::round((x1 - width / 2) * ratio), top = std::round((y1 - width / 2) * ratio);
            square = QRectF(left / ratio, top / ratio, side / ratio, side / ratio);
        }
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(square, colour);
    } else {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
}

}  // namespace zelvora

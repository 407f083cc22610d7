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

void QtHost::drawOnMap(const Mark& mark) { drawer.marks().add(mark); }

bool MapCanvas::follow(const draw::DisplayList& list)
{
    using namespace draw;
    const Layer& layer = list.layer(LayerId::mapMarks);
    const double r = list.ratio;
    const QSize deviceSize(int(layer.w), int(layer.h));
    bool anew = false;
    if (layer.revision != revision_ || image_.size() != deviceSize || image_.devicePixelRatio() != r) {
        anew = true;
        revision_ = layer.revision;
        QImage previous = std::exchange(image_, QImage(deviceSize, QImage::Format_RGB32));
        image_.setDevicePixelRatio(r);
        image_.fill(QColor::fromRgb(QRgb(0xFF000000u | layer.background)));
        // More marks than are kept: the picture so far, resampled to the new size. Otherwise the
        // marks start anew on the map of the drive's horizon, if its far past was forgotten.
        const QImage& from = layer.resample != 0 ? previous : base_;
        if (!from.isNull() && !image_.isNull()) {
            QPainter p(&image_);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(QRectF(QPointF(0, 0), image_.deviceIndependentSize()), from);
        }
    }
    if (list.marks.empty() || image_.isNull()) return anew;
    QRectF reach;
    for (const Command& c : list.marks) {
        const Box b = MarkStream::bounds(c);
        reach |= QRectF(b.x, b.y, b.w, b.h);
    }
    const QRect device = reach.toAlignedRect().intersected(image_.rect());
    // Marks wholly off the map change none of its pixels (and an empty rectangle would copy the
    // whole image).
    if (device.isEmpty()) return anew;
    const QImage before = image_.copy(device);
    QPainter p(&image_);
    for (const Command& c : list.marks) {
        const QColor colour = QColor::fromRgb(QRgb(0xFF000000u | (c.op == Op::line ? c.line : c.fill)));
        if (c.op == Op::fillRect) {
            p.setRenderHint(QPainter::Antialiasing, false);
            p.fillRect(QRectF(c.x / r, c.y / r, c.w / r, c.h / r), colour);
        } else {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(colour, c.pen / r, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawLine(QPointF(c.x / r, c.y / r), QPointF((c.x + c.w) / r, (c.y + c.h) / r));
        }
    }
    p.end();
    return anew || image_.copy(device) != before;
}

}  // namespace zelvora

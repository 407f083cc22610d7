// SPDX-License-Identifier: MIT
#include "ui/scene_painter.h"

#include <QPainter>
#include <QPen>
#include <vector>

// The pictures live in the window's static library, whose resources are registered by hand.
static void initPictures() { Q_INIT_RESOURCE(pictures); }

namespace zelvora {

using namespace draw;

// The local static runs the registration on the first call only, so it may be called from several
// places.
void registerPictures() { [[maybe_unused]] static const bool once = (initPictures(), true); }

namespace {

// The list's colours carry no alpha; setting the top byte makes them opaque, so 0x808080 becomes
// 0xFF808080.
QColor colourOf(std::uint32_t rgb) { return QColor::fromRgb(QRgb(0xFF000000u | rgb)); }

// For a text command `pen` is the font's pixel size and `spacing` the extra space between letters,
// both in the text's own units, before run() scales the painter. Kerning is off, so a pair of
// letters is as wide as its two advances.
QFont fontOf(const Command& c)
{
    QFont font;
    const std::string_view family = familyOf(FontRole(c.role)).installed;
    font.setFamilies({QString::fromLatin1(family.data(), qsizetype(family.size()))});
    font.setPixelSize(int(c.pen));
    font.setBold((c.flags & bold) != 0);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setKerning(false);
    if (c.spacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, c.spacing);
    return font;
}

/// A picture from its SVG at the command's device size and drawn size, rendered once for each size.
const QPixmap& renderOnce(QPixmap& pixmap, QSvgRenderer& svg, const Command& c, qreal ratio)
{
    const QSize deviceSize(int(c.w), int(c.h));
    // Size and ratio together are the key of the kept picture. A pixmap not yet rendered has an
    // empty size and so misses.
    if (pixmap.size() == deviceSize && pixmap.devicePixelRatio() == ratio) return pixmap;
    pixmap = QPixmap(deviceSize);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter cp(&pixmap);
    cp.setRenderHint(QPainter::Antialiasing);
    // The pixmap has whole device pixels, while the drawing takes its own size, drawnW by drawnH,
    // divided by the ratio because the painter on this pixmap works in logical pixels.
    svg.render(&cp, QRectF(0, 0, c.drawnW / ratio, c.drawnH / ratio));
    return pixmap;
}

}  // namespace

ScenePainter::ScenePainter()
{
    // Must come before the loads: the :/pictures paths exist only once the resources are
    // registered.
    registerPictures();
    car_.load(QStringLiteral(":/pictures/car.svg"));
    logoSvg_.load(QStringLiteral(":/pictures/logo.svg"));
    logo_.load(QStringLiteral(":/pictures/logo.bmp"));
}

void ScenePainter::paint(QPainter& p, const DisplayList& list, const QImage& marks, const QRect& exposed)
{
    // Layers kept in another one are passed over here; the field layer is reached through
    // picture(), when a command asks for it.
    for (const Layer& layer : list.layers)
        if (layer.keptIn == 0) run(p, list, layer, marks, QRectF(exposed));
}

// Carries out one layer's commands in list order. Coordinates arrive in device pixels and are
// divided by the ratio: at 1.25, x = 100 is painted at 80. `clips` mirrors the painter's saved
// states, with the exposed area at the bottom, so clips.back() is the area still open to painting.
// This needs a popClip for each pushClip within the same layer.
void ScenePainter::run(QPainter& p, const DisplayList& list, const Layer& layer, const QImage& marks,
                       const QRectF& exposed)
{
    const double r = list.ratio;
    std::vector<QRectF> clips{exposed};
    for (std::uint32_t i = layer.first; i < layer.first + layer.count; ++i) {
        const Command& c = list.commands[i];
        const QRectF box(c.x / r, c.y / r, c.w / r, c.h / r);
        // What reaches no nearer to the area than the list says is left out.
        const double reach = c.reach / r, s = c.op == Op::text ? c.scale / r : 1.0 / r;
        // Clip commands are never skipped, since leaving out a push but not its pop would
        // unbalance both `clips` and the painter. A text's width and height are in its unscaled
        // units, hence the separate factor `s`; its corner is in device pixels like the others.
        if (c.op != Op::pushClip && c.op != Op::popClip &&
            !QRectF(box.x(), box.y(), c.w * s, c.h * s).adjusted(-reach, -reach, reach, reach).intersects(clips.back()))
            continue;
        p.setRenderHint(QPainter::Antialiasing, (c.flags & antialiased) != 0);
        switch (c.op) {
        case Op::fillRect:
            p.fillRect(box, colourOf(c.fill));
            break;
        case Op::ellipse:
            p.setBrush(c.fill == noColour ? QBrush(Qt::NoBrush) : QBrush(colourOf(c.fill)));
            p.setPen(c.line == noColour ? QPen(Qt::NoPen) : QPen(colourOf(c.line), c.pen / r, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.drawEllipse(box);
            break;
        case Op::roundedRect:
            p.setBrush(colourOf(c.fill));
            p.setPen(QPen(colourOf(c.line), c.pen / r));
            p.drawRoundedRect(box, c.spacing / r, c.spacing / r);
            break;
        case Op::line:
            p.setPen(QPen(colourOf(c.line), c.pen / r, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // For a line, w and h are the offset from its start to its end; QRectF's bottomRight
            // is exactly x + w, y + h.
            p.drawLine(box.topLeft(), box.bottomRight());
            break;
        case Op::text: {
            // The box places the text but does not cut it: TextDontClip lets glyphs run past its
            // edges.
            const int align = Qt::AlignTop | Qt::TextDontClip | ((c.flags & anchorRight) ? Qt::AlignRight : Qt::AlignLeft);
            p.setFont(fontOf(c));
            p.setPen(colourOf(c.line));
            p.save();
            p.translate(box.topLeft());
            // The text is laid out at its unscaled size in a box of c.w by c.h, and the painter
            // shrinks or enlarges the result. The translation comes first so that the box's corner
            // itself is not scaled.
            p.scale(logicalScale(list, c), logicalScale(list, c));
            // `ref` is a byte offset into the list's string pool here, and `bytes` the length; for
            // a picture the same field holds a PictureId.
            p.drawText(QRectF(0, 0, c.w, c.h), align, QString::fromUtf8(list.strings.data() + c.ref, qsizetype(c.bytes)));
            p.restore();
            break;
        }
        case Op::picture: picture(p, list, c, box, marks, clips.back()); break;
        case Op::pushClip:
            // setClipRect replaces the painter's clip rather than narrowing it, so the new
            // rectangle is cut with the outer one first. Without that an inner clip could open
            // area the outer one had closed.
            clips.push_back(box.intersected(clips.back()));
            p.save();
            p.setClipRect(clips.back());
            break;
        case Op::popClip:
            clips.pop_back();
            p.restore();
            break;
        }
    }
}

void ScenePainter::picture(QPainter& p, const DisplayList& list, const Command& c, const QRectF& box,
                           const QImage& marks, const QRectF& clip)
{
    const double r = list.ratio;
    switch (PictureId(c.ref)) {
    case PictureId::car: p.drawPixmap(box.topLeft(), renderOnce(carPixmap_, car_, c, r)); break;
    case PictureId::logoBitmap: p.drawImage(box.topLeft(), logo_); break;
    case PictureId::logoSvg: p.drawPixmap(box.topLeft(), renderOnce(logoPixmap_, logoSvg_, c, r)); break;
    case PictureId::fieldLayer: {
        const Layer& layer = list.layer(LayerId::field);
        const QSize deviceSize(int(layer.w), int(layer.h));
        // The layer is redrawn when its contents, size or ratio changed; otherwise the pixmap is
        // reused.
        if (layer.revision != fieldRevision_ || fieldLayer_.size() != deviceSize || fieldLayer_.devicePixelRatio() != r) {
            fieldRevision_ = layer.revision;
            fieldLayer_ = QPixmap(deviceSize);
            fieldLayer_.setDevicePixelRatio(r);
            QPainter lp(&fieldLayer_);
            // Drawn whole, whatever is exposed now, because later repaints take other parts from
            // the same pixmap without running the commands again. The nested run() has its own
            // painter and clip stack.
            run(lp, list, layer, marks, QRectF(0, 0, layer.w / r, layer.h / r));
        }
        // Only the part that shows, from the same place of the layer.
        const QRectF visible = box.intersected(clip);
        const QRectF source = visible.translated(-box.topLeft());
        // The target is in logical pixels but the source rectangle in the pixmap's device pixels.
        // At ratio 1.5, a visible part starting 20 logical pixels into the box is read from pixel
        // 30.
        p.drawPixmap(visible, fieldLayer_, QRectF(source.topLeft() * r, source.size() * r));
        break;
    }
    case PictureId::mapMarks: p.drawImage(box.topLeft(), marks); break;
    }
}

}  // namespace zelvora

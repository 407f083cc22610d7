// SPDX-License-Identifier: MIT
#include "ui/chart_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QLineF>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>
#include <utility>
#include <vector>

#include "draw/chart_damage.h"
#include "draw/chart_view.h"

namespace zelvora {

namespace {
QColor colourOf(Rgb c) { return QColor(int(c >> 16) & 0xFF, int(c >> 8) & 0xFF, int(c) & 0xFF); }

QPen penOf(const ChartItem& i, qreal ratio)
{
    QPen pen(colourOf(i.colour), i.width / ratio, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    // In units of the pen's width, as the SVG's and the canvas' dashes of 3 and 2 widths.
    if (i.dash == ChartItem::Dash::dashed) pen.setDashPattern({3, 2});
    return pen;
}
}  // namespace

namespace {
/// A dashed polyline's outline as its pen strokes it, laid out once and kept while its areas are
/// painted, and the boxes (logical pixels) of the outline's parts: one for each dash.
struct Outline {
    bool made = false;
    QPainterPath path;
    std::vector<std::pair<QRectF, QPainterPath>> parts;
};

/// Whether the outline of a dashed line filled is what its pen strokes: under a scale alike in
/// both directions, for a line of more than one segment (one alone is stroked another way).
bool outlined(const QPainter& p, const ChartItem& i)
{
    const QTransform m = p.deviceTransform();
    return i.count > 2 && m.type() <= QTransform::TxScale && m.m11() == m.m22() && m.m11() > 0;
}

const Outline& outlineOf(const ChartView& v, const ChartItem& i, qreal r, Outline& o)
{
    if (o.made) return o;
    o.made = true;
    QPainterPath line;
    for (std::uint32_t k = 0; k < i.count; ++k) {
        const QPointF q(v.points[2 * (i.first + k)] / r, v.points[2 * (i.first + k) + 1] / r);
        if (k == 0) line.moveTo(q);
        else line.lineTo(q);
    }
    QPainterPathStroker stroker;
    stroker.setWidth(i.width / r);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setDashPattern(QList<qreal>{3, 2});
    o.path = stroker.createStroke(line);
    // Each closed part on its own, with its box, so that an area fills only the dashes near it.
    QPainterPath part;
    const auto keep = [&] {
        if (part.isEmpty()) return;
        part.setFillRule(Qt::WindingFill);
        o.parts.emplace_back(part.boundingRect(), part);
        part = QPainterPath();
    };
    for (int e = 0; e < o.path.elementCount(); ++e) {
        const QPainterPath::Element el = o.path.elementAt(e);
        if (el.isMoveTo()) {
            keep();
            part.moveTo(el.x, el.y);
        } else if (el.isLineTo()) {
            part.lineTo(el.x, el.y);
        } else if (el.isCurveTo()) {
            const QPainterPath::Element c2 = o.path.elementAt(e + 1), to = o.path.elementAt(e + 2);
            part.cubicTo(el.x, el.y, c2.x, c2.y, to.x, to.y);
            e += 2;
        }
    }
    keep();
    return o;
}

void paintItems(QPainter& p, const ChartView& v, std::size_t first, std::size_t end, const ChartArea* area,
                std::vector<Outline>* outlines = nullptr)
{
    const qreal r = v.ratio > 0 ? v.ratio : 1;
    p.save();
    if (area) {
        const QRectF clip(area->x / r, area->y / r, area->w / r, area->h / r);
        p.setClipRect(clip);
        p.fillRect(clip, colourOf(v.background));
    } else if (first == 0) {
        p.fillRect(QRectF(0, 0, v.width / r, v.height / r), colourOf(v.background));
    }
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setKerning(false);
    for (std::size_t n = first; n < std::min(end, v.items.size()); ++n) {
        const ChartItem& i = v.items[n];
        if (area && !chartItemTouches(v, i, *area)) continue;
        switch (i.kind) {
        case ChartItem::Kind::rect: p.fillRect(QRectF(i.x / r, i.y / r, i.x2 / r, i.y2 / r), colourOf(i.colour)); break;
        case ChartItem::Kind::ellipse:
            p.setBrush(colourOf(i.colour));
            if (i.width > 0) p.setPen(QPen(colourOf(i.outline), i.width / r));
            else p.setPen(Qt::NoPen);
            p.drawEllipse(QRectF(i.x / r, i.y / r, i.x2 / r, i.y2 / r));
            p.setBrush(Qt::NoBrush);
            break;
        case ChartItem::Kind::line:
            p.setPen(penOf(i, r));
            p.drawLine(QPointF(i.x / r, i.y / r), QPointF(i.x2 / r, i.y2 / r));
            break;
        case ChartItem::Kind::polyline: {
            ChartPointRange range = area ? chartPolylineIn(v, i, *area) : ChartPointRange{0, i.count};
            if (range.end <= range.first) break;
            if (i.dash == ChartItem::Dash::dashed && outlined(p, i)) {
                // Its outline laid out whole, as the pen would, once for all the areas painted;
                // an area fills only the dashes near it, and they paint there what the whole does.
                Outline fresh;
                const Outline& o = outlineOf(v, i, r, outlines ? (*outlines)[n] : fresh);
                if (!area) {
                    p.fillPath(o.path, colourOf(i.colour));
                    break;
                }
                const QRectF near = QRectF(area->x / r, area->y / r, area->w / r, area->h / r).adjusted(-2, -2, 2, 2);
                QPainterPath there;
                there.setFillRule(Qt::WindingFill);
                for (const auto& [box, part] : o.parts)
                    if (box.intersects(near)) there.addPath(part);
                if (!there.isEmpty()) p.fillPath(there, colourOf(i.colour));
                break;
            }
            // A dashed line is stroked from its start, clipped: its dashes then fall where they
            // fall stroked whole, where an offset summed up to the first point could move a dash's
            // end by a fraction of a pixel.
            if (i.dash == ChartItem::Dash::dashed) range.first = 0;
            const auto at = [&](std::uint32_t k) {
                return QPointF(v.points[2 * (i.first + k)] / r, v.points[2 * (i.first + k) + 1] / r);
            };
            QPolygonF line;
            line.reserve(qsizetype(range.end - range.first));
            for (std::uint32_t k = range.first; k < range.end; ++k) line << at(k);
            p.setPen(penOf(i, r));
            p.drawPolyline(line);
            break;
        }
        case ChartItem::Kind::text: {
            font.setPixelSize(qMax(1, qRound(i.width / r)));
            font.setBold(i.bold);
            p.setFont(font);
            p.setPen(colourOf(i.colour));
            const QString text = QString::fromStdString(i.text);
            qreal x = i.x / r;
            if (i.anchor != ChartItem::Anchor::start) {
                const qreal advance = QFontMetricsF(font).horizontalAdvance(text);
                x -= i.anchor == ChartItem::Anchor::end ? advance : advance / 2;
            }
            p.drawText(QPointF(x, i.y / r), text);
            break;
        }
        }
    }
    p.restore();
}
}  // namespace

void paintChartView(QPainter& p, const ChartView& v, std::size_t first, std::size_t end)
{
    paintItems(p, v, first, end, nullptr);
}

void paintChartAreas(QPainter& p, const ChartView& v, const std::vector<ChartArea>& areas, std::size_t end)
{
    std::vector<Outline> outlines(v.items.size());
    for (const ChartArea& a : areas) paintItems(p, v, 0, end, &a, &outlines);
}

}  // namespace zelvora

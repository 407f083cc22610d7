// SPDX-License-Identifier: MIT
#include "ui/chart_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QLineF>
#include <QPolygonF>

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
void paintItems(QPainter& p, const ChartView& v, std::size_t first, std::size_t end, const ChartArea* area)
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

void paintChartArea(QPainter& p, const ChartView& v, const ChartArea& area, std::size_t end)
{
    paintItems(p, v, 0, end, &area);
}

}  // namespace zelvora

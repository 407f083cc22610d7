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
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <tuple>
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
/// A dash of a dashed line: the points it runs through, from where it starts to where it ends,
/// and its outline with its box.
struct Dash {
    std::vector<QPointF> points;
    QPainterPath outline;
    QRectF box;
};

/// Where the laying out of a line's dashes stands at one of its corners, before the segment
/// from it: enough to go on from there exactly as from the start.
struct Walk {
    int part = 0;           ///< 0 in a dash, 1 in a gap
    qreal along = 0;        ///< how far the pattern has reached along the line
    qreal carried = 0;      ///< how much of the current dash or gap lay on segments before
    qreal segmentFrom = 0;  ///< the line's length up to this corner
    bool started = false;   ///< a dash was begun
    QPointF from;           ///< where the current dash or gap began
    std::size_t dashes = 0;      ///< the dashes begun so far
    std::size_t lastPoints = 0;  ///< the points the last of them had here
};

/// A dashed polyline's dashes, as laid out for its last painting: its corners (the points of
/// its path) with where the laying out stood at each, and its dashes.
struct Curve {
    qreal width = 0;
    std::vector<QPointF> corners;
    std::vector<Walk> walks;  ///< at each corner
    std::vector<Dash> dashes;
    /// The outline whole (all dashes), made where the line was painted whole.
    QPainterPath whole;
    bool wholeMade = false;
};

bool samePoints(const std::vector<QPointF>& a, const std::vector<QPointF>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k].x() != b[k].x() || a[k].y() != b[k].y()) return false;
    return true;
}

/// Lays a line's dashes out as a dashed pen does, from the corner where `walk` stands to the
/// last: dashes of 3 and gaps of 2 widths measured along each segment in turn, a dash that reaches
/// past a segment's end carried on into the next. Each dash is the point where it starts, the
/// corners it turns round and the point where it ends, computed with the very operations the
/// pen's stroker computes them with, so that each dash stroked alone is the stroker's outline of
/// that dash. Appends to `dashes` and to `walks` (where the laying out stands at each corner from
/// `corner` on).
void layDashes(const std::vector<QPointF>& corners, std::size_t corner, Walk walk, qreal width,
               std::vector<std::vector<QPointF>>& dashes, std::vector<Walk>& walks)
{
    const qreal lengths[2] = {qreal(3) * width, qreal(2) * width};
    for (std::size_t e = corner + 1; e < corners.size(); ++e) {
        walk.lastPoints = dashes.empty() ? 0 : dashes.back().size();
        walks.push_back(walk);
        const QLineF segment(corners[e - 1], corners[e]);
        const qreal length = segment.length();
        const qreal segmentTo = walk.segmentFrom + length;
        bool done = walk.along >= segmentTo;
        while (!done) {
            const bool goesOn = walk.carried > 0;
            const bool drawn = walk.part == 0;
            const qreal reach = walk.along + lengths[walk.part] - walk.carried - walk.segmentFrom;
            QPointF to;
            if (reach > length) {
                // On into the next segment.
                walk.carried = lengths[walk.part] - (reach - length);
                walk.along = segmentTo;
                done = true;
                to = segment.p2();
            } else {
                to = segment.pointAt(reach / length);
                walk.along = reach + walk.segmentFrom;
                done = walk.along >= segmentTo;
                walk.part ^= 1;
                walk.carried = 0;
            }
            if (drawn) {
                if (!goesOn || !walk.started) {
                    dashes.push_back({walk.from});
                    ++walk.dashes;
                }
                walk.started = true;
                dashes.back().push_back(to);
            }
            walk.from = to;
        }
        walk.segmentFrom = segmentTo;
    }
    walk.lastPoints = dashes.empty() ? 0 : dashes.back().size();
    walks.push_back(walk);
}

/// One dash stroked solid: a path of exactly its points (a point that equals the one before it
/// stays, as it does for the dashed stroker; a path's lineTo would drop it).
QPainterPath strokedDash(const QPainterPathStroker& stroker, const std::vector<QPointF>& points)
{
    QPainterPath path;
    path.moveTo(points[0]);
    for (std::size_t k = 1; k < points.size(); ++k) path.lineTo(qreal(k), -1e6 - qreal(k));
    for (std::size_t k = 1; k < points.size(); ++k) path.setElementPositionAt(int(k), points[k].x(), points[k].y());
    return stroker.createStroke(path);
}
}  // namespace

struct ChartStrokes::Kept {
    std::deque<Curve> curves;  ///< the view's dashed polylines in their order (kept in place as more come)
    std::uint64_t laidOut = 0;
    /// The advances of texts placed by their ends or middles: their words, pixel size and weight.
    std::map<std::tuple<std::string, int, bool>, qreal> advances;
};

ChartStrokes::ChartStrokes() : kept_(std::make_unique<Kept>()) {}
ChartStrokes::~ChartStrokes() = default;
std::uint64_t ChartStrokes::dashesLaidOut() const { return kept_->laidOut; }

struct ChartStrokesAccess {
    static ChartStrokes::Kept& of(ChartStrokes& s) { return *s.kept_; }
};

namespace {
/// Whether the outline of a dashed line filled is what its pen strokes: under a scale alike in
/// both directions, for a line of more than one segment (one alone is stroked another way).
bool outlined(const QPainter& p, const ChartItem& i)
{
    const QTransform m = p.deviceTransform();
    return i.count > 2 && m.type() <= QTransform::TxScale && m.m11() == m.m22() && m.m11() > 0;
}

/// The curve's dashes laid out for this view, on from the last corner it shares with the line
/// kept (the dashes before it are those kept); of the dashes laid out, those whose points are the
/// same as kept keep their outlines, the others are stroked anew.
Curve& curveOf(const ChartView& v, const ChartItem& i, qreal r, ChartStrokes::Kept& kept)
{
    std::size_t ordinal = 0;
    for (const ChartItem& other : v.items) {
        if (&other == &i) break;
        ordinal += other.kind == ChartItem::Kind::polyline && other.dash == ChartItem::Dash::dashed;
    }
    if (kept.curves.size() <= ordinal) kept.curves.resize(ordinal + 1);
    Curve& c = kept.curves[ordinal];
    const qreal width = i.width / r;
    // The corners as a path keeps them: a point the same as the one before it is left out.
    std::vector<QPointF> corners;
    corners.reserve(i.count);
    for (std::uint32_t k = 0; k < i.count; ++k) {
        const QPointF q(v.points[2 * (i.first + k)] / r, v.points[2 * (i.first + k) + 1] / r);
        if (k == 0 || !(q == corners.back())) corners.push_back(q);
    }
    if (c.width != width) c = Curve{};
    c.width = width;
    std::size_t shared = 0;
    while (shared < corners.size() && shared < c.corners.size() && corners[shared].x() == c.corners[shared].x() &&
           corners[shared].y() == c.corners[shared].y())
        ++shared;
    // On from the last shared corner; the last dash begun before it may run on differently.
    const std::size_t corner = shared > 0 && shared - 1 < c.walks.size() ? shared - 1 : 0;
    const Walk walk = shared > 0 && corner < c.walks.size() ? c.walks[corner]
                                                            : Walk{0, 0, 0, 0, false, corners.empty() ? QPointF() : corners[0]};
    const std::size_t keep = walk.dashes > 0 ? walk.dashes - 1 : 0;
    std::vector<std::vector<QPointF>> points;
    if (walk.dashes > 0)
        points.push_back(std::vector<QPointF>(c.dashes[keep].points.begin(),
                                              c.dashes[keep].points.begin() + std::ptrdiff_t(walk.lastPoints)));
    c.walks.resize(corner);
    if (!corners.empty()) layDashes(corners, corner, walk, width, points, c.walks);
    c.corners = std::move(corners);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    bool same = keep + points.size() == c.dashes.size();
    std::vector<Dash> dashes(points.size());
    for (std::size_t d = 0; d < points.size(); ++d) {
        if (keep + d < c.dashes.size() && samePoints(c.dashes[keep + d].points, points[d])) {
            dashes[d] = std::move(c.dashes[keep + d]);
            continue;
        }
        same = false;
        dashes[d].outline = strokedDash(stroker, points[d]);
        dashes[d].box = dashes[d].outline.boundingRect();
        dashes[d].points = std::move(points[d]);
        ++kept.laidOut;
    }
    c.dashes.resize(keep);
    for (Dash& d : dashes) c.dashes.push_back(std::move(d));
    if (!same) {
        c.whole = QPainterPath();
        c.wholeMade = false;
    }
    return c;
}

const QPainterPath& wholeOutline(Curve& c)
{
    if (!c.wholeMade) {
        c.whole = QPainterPath();
        c.whole.setFillRule(Qt::WindingFill);
        for (const Dash& d : c.dashes) c.whole.addPath(d.outline);
        c.wholeMade = true;
    }
    return c.whole;
}
}  // namespace

QPainterPath chartDashedOutline(const ChartView& view, const ChartItem& item, double ratio, ChartStrokes& kept)
{
    return wholeOutline(curveOf(view, item, ratio > 0 ? ratio : 1, ChartStrokesAccess::of(kept)));
}

namespace {
/// What one painting of a view lays out once for all its areas: each dashed curve's dashes.
struct Painting {
    ChartStrokes::Kept& kept;
    std::vector<Curve*> curves;  ///< by item, once laid out
};

qreal advanceOf(const QFont& font, const ChartItem& i, const QString& text, ChartStrokes::Kept& kept)
{
    // Kept for the texts seen lately (the ticks' labels stay, the ratios move on).
    if (kept.advances.size() > 512) kept.advances.clear();
    const auto [at, made] = kept.advances.try_emplace({i.text, font.pixelSize(), i.bold}, 0);
    if (made) at->second = QFontMetricsF(font).horizontalAdvance(text);
    return at->second;
}

void paintItems(QPainter& p, const ChartView& v, std::size_t first, std::size_t end, const ChartArea* area, Painting& painting)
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
        // A polyline is tested by its segments below (the box round all its points holds every
        // segment that reaches into the area, and more).
        if (area && i.kind != ChartItem::Kind::polyline && !chartItemTouches(v, i, *area)) continue;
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
                // Its dashes laid out as the pen lays them out, once for all the areas painted
                // (and only those that differ from the ones kept); an area fills only the dashes
                // near it, and they paint there what the whole does.
                Curve*& c = painting.curves[n];
                if (!c) c = &curveOf(v, i, r, painting.kept);
                if (!area) {
                    p.fillPath(wholeOutline(*c), colourOf(i.colour));
                    break;
                }
                const QRectF near = QRectF(area->x / r, area->y / r, area->w / r, area->h / r).adjusted(-2, -2, 2, 2);
                QPainterPath there;
                there.setFillRule(Qt::WindingFill);
                for (const Dash& d : c->dashes)
                    if (d.box.intersects(near)) there.addPath(d.outline);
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
                const qreal advance = advanceOf(font, i, text, painting.kept);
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

void paintChartView(QPainter& p, const ChartView& v, std::size_t first, std::size_t end, ChartStrokes* kept)
{
    std::optional<ChartStrokes> fresh;
    Painting painting{ChartStrokesAccess::of(kept ? *kept : fresh.emplace()), std::vector<Curve*>(v.items.size())};
    paintItems(p, v, first, end, nullptr, painting);
}

void paintChartAreas(QPainter& p, const ChartView& v, const std::vector<ChartArea>& areas, std::size_t end, ChartStrokes* kept)
{
    std::optional<ChartStrokes> fresh;
    Painting painting{ChartStrokesAccess::of(kept ? *kept : fresh.emplace()), std::vector<Curve*>(v.items.size())};
    for (const ChartArea& a : areas) paintItems(p, v, 0, end, &a, painting);
}

}  // namespace zelvora

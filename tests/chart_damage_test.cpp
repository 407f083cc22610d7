// SPDX-License-Identifier: MIT
// What the chart names as changed covers every pixel that changed: a drive growing interval by
// interval, the cursor moving on its own and the drive held at earlier moments, painted whole each
// time and compared pixel by pixel. The window lays a dashed curve's dashes out itself: they are
// the dashes a dashed pen strokes, pixel for pixel.
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <QPolygonF>
#include <sstream>
#include <gtest/gtest.h>

#include "draw/chart.h"
#include "draw/chart_damage.h"
#include "script/interval_csv.h"
#include "ui/chart_painter.h"

namespace zelvora {

namespace {

QImage painted(const ChartView& v)
{
    QImage image(int(v.width), int(v.height), QImage::Format_RGB32);
    image.setDevicePixelRatio(v.ratio);
    QPainter p(&image);
    paintChartView(p, v);
    return image;
}

/// The pixels that differ and lie outside every named area.
int uncovered(const ChartView& before, const ChartView& after)
{
    const QImage a = painted(before), b = painted(after);
    const std::vector<ChartArea> areas = chartChanges(before, after, true);
    int missed = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y)) continue;
            bool covered = false;
            for (const ChartArea& r : areas) covered = covered || (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h);
            missed += !covered;
        }
    return missed;
}

/// The series after each interval of a drive with turns: the CSV cut after so many rows.
std::vector<std::string> grownSeries()
{
    std::istringstream script("key 32\nkey 38\nadvance 3000\nkey 39\nadvance 2000\nkey 39\nadvance 4000\n");
    std::ostringstream csv, err;
    writeIntervalCsv(script, csv, err);
    std::istringstream lines(csv.str());
    std::string header;
    std::getline(lines, header);
    std::vector<std::string> grown;
    std::string so = header + '\n';
    for (std::string row; std::getline(lines, row);) grown.push_back(so += row + '\n');
    return grown;
}

}  // namespace

// Each dashed curve of the chart, painted by the window alone on white, against the same points
// stroked by a pen dashed 3 and 2 of its widths: after every interval of a drive, on the linear and
// the logarithmic scale, at three ratios.
TEST(ChartDamage, TheDashesAreThoseOfADashedPen)
{
    const std::vector<std::string> grown = grownSeries();
    ASSERT_GT(grown.size(), 50u);
    int compared = 0;
    for (float ratio : {1.0f, 1.5f, 2.0f})
        for (bool log : {false, true})
            for (std::size_t k = 0; k < grown.size(); k += 7) {
                const DriveSeries series = DriveSeries::fromCsv(grown[k]);
                const std::int64_t now = series.points().back().ms;
                const ChartView whole = drawChart(series, {320, 600, ratio, now, now, log}).view;
                for (const ChartItem& item : whole.items) {
                    if (item.kind != ChartItem::Kind::polyline || item.dash != ChartItem::Dash::dashed) continue;
                    ChartView alone = whole;
                    alone.items = {item};
                    alone.hasCursor = false;
                    QImage pen(int(whole.width), int(whole.height), QImage::Format_RGB32);
                    pen.setDevicePixelRatio(ratio);
                    {
                        QPainter p(&pen);
                        p.fillRect(QRectF(0, 0, whole.width / ratio, whole.height / ratio), Qt::white);
                        p.setRenderHint(QPainter::Antialiasing);
                        QPen dashed(QColor(int(item.colour >> 16) & 0xFF, int(item.colour >> 8) & 0xFF, int(item.colour) & 0xFF),
                                    item.width / ratio, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
                        dashed.setDashPattern({3, 2});
                        p.setPen(dashed);
                        QPolygonF line;
                        for (std::uint32_t n = 0; n < item.count; ++n)
                            line << QPointF(whole.points[2 * (item.first + n)] / qreal(ratio), whole.points[2 * (item.first + n) + 1] / qreal(ratio));
                        p.drawPolyline(line);
                    }
                    ASSERT_EQ(painted(alone), pen) << "interval " << k + 1 << " at ratio " << ratio << (log ? ", log" : "");
                    ++compared;
                }
            }
    EXPECT_GT(compared, 150);
}

// A dashed curve's outline kept from one painting to the next, its dashes laid out anew only
// where they differ: after every interval of a growing drive, then of the same drive cut back a
// few intervals at a time (a jump back after a take-over), then on a lower chart, it is the
// dashed stroker's outline of the whole line, element for element, on both scales and at three
// ratios; growing, it lays out far fewer dashes than stroking each curve whole would.
TEST(ChartDamage, DashesKeptAsTheCurveGrowsAreTheStrokersOwn)
{
    const std::vector<std::string> grown = grownSeries();
    std::vector<std::size_t> order;
    for (std::size_t k = 0; k < grown.size(); ++k) order.push_back(k);
    const std::size_t growing = order.size();
    for (std::size_t k = grown.size(); k > 5; k -= 5) order.push_back(k - 6);
    // And the last drive again on a lower chart (its curves start elsewhere).
    order.push_back(grown.size() - 1);
    for (float ratio : {1.0f, 1.5f, 2.0f})
        for (bool log : {false, true}) {
            ChartStrokes kept;
            std::uint64_t dashes = 0, laidGrowing = 0;
            for (std::size_t turn = 0; turn < order.size(); ++turn) {
                const std::size_t k = order[turn];
                if (turn == growing) laidGrowing = kept.dashesLaidOut();
                const DriveSeries series = DriveSeries::fromCsv(grown[k]);
                const std::int64_t now = series.points().back().ms;
                const float height = turn + 1 == order.size() ? 560 : 600;
                const ChartView view = drawChart(series, {320, height, ratio, now, now, log}).view;
                for (const ChartItem& item : view.items) {
                    if (item.kind != ChartItem::Kind::polyline || item.dash != ChartItem::Dash::dashed) continue;
                    QPainterPath line;
                    for (std::uint32_t n = 0; n < item.count; ++n) {
                        const QPointF q(view.points[2 * (item.first + n)] / qreal(ratio), view.points[2 * (item.first + n) + 1] / qreal(ratio));
                        if (n == 0) line.moveTo(q);
                        else line.lineTo(q);
                    }
                    QPainterPathStroker stroker;
                    stroker.setWidth(item.width / qreal(ratio));
                    stroker.setCapStyle(Qt::FlatCap);
                    stroker.setJoinStyle(Qt::RoundJoin);
                    stroker.setDashPattern(QList<qreal>{3, 2});
                    const QPainterPath whole = stroker.createStroke(line);
                    const QPainterPath outline = chartDashedOutline(view, item, ratio, kept);
                    const std::string where = "interval " + std::to_string(k + 1) + " at ratio " + std::to_string(ratio) + (log ? ", log" : "");
                    ASSERT_EQ(outline.elementCount(), whole.elementCount()) << where;
                    for (int e = 0; e < whole.elementCount(); ++e) {
                        const QPainterPath::Element a = outline.elementAt(e), b = whole.elementAt(e);
                        ASSERT_TRUE(a.type == b.type && a.x == b.x && a.y == b.y) << where << ", element " << e;
                    }
                    if (turn < growing)
                        for (int e = 0; e < whole.elementCount(); ++e) dashes += whole.elementAt(e).isMoveTo();
                }
            }
            EXPECT_LT(laidGrowing * 4, dashes) << "ratio " << ratio << (log ? ", log" : "");
        }
}

TEST(ChartDamage, NamesEveryPixelThatChanged)
{
    const std::vector<std::string> grown = grownSeries();
    ASSERT_GT(grown.size(), 50u);
    for (float ratio : {1.0f, 1.5f}) {
        ChartView before;
        for (std::size_t k = 0; k < grown.size(); ++k) {
            const DriveSeries series = DriveSeries::fromCsv(grown[k]);
            const std::int64_t now = series.points().back().ms;
            const ChartView after = drawChart(series, {320, 600, ratio, now, now, false}).view;
            if (k > 0) {
                EXPECT_EQ(uncovered(before, after), 0) << "interval " << k + 1 << " at ratio " << ratio;
            }
            before = after;
        }
        // Held at earlier moments: only the cursor moves.
        const DriveSeries series = DriveSeries::fromCsv(grown.back());
        const std::int64_t end = series.points().back().ms;
        ChartView at = drawChart(series, {320, 600, ratio, end, end, false}).view;
        for (std::int64_t moment : {end - 150, end / 2, std::int64_t(0), end / 3}) {
            const ChartView next = drawChart(series, {320, 600, ratio, end, moment, false}).view;
            EXPECT_EQ(uncovered(at, next), 0) << "the cursor to " << moment;
            const auto areas = chartChanges(at, next, true);
            ASSERT_FALSE(areas.empty());
            for (const ChartArea& a : areas) EXPECT_LE(a.w, int(8 * ratio)) << "only the cursor's strips";
            at = next;
        }
    }
}

}  // namespace zelvora

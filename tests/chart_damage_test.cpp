// SPDX-License-Identifier: MIT
// What the chart names as changed covers every pixel that changed: a drive growing interval by
// interval, the cursor moving on its own and the drive held at earlier moments, painted whole each
// time and compared pixel by pixel.
#include <QImage>
#include <QPainter>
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
    const std::vector<ChartArea> areas = chartChanges(before, after);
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

}  // namespace

TEST(ChartDamage, NamesEveryPixelThatChanged)
{
    std::istringstream script("key 32\nkey 38\nadvance 3000\nkey 39\nadvance 2000\nkey 39\nadvance 4000\n");
    std::ostringstream csv, err;
    writeIntervalCsv(script, csv, err);
    const std::string all = csv.str();
    // The series after each interval: the CSV cut after so many rows.
    std::vector<std::string> rows;
    std::istringstream lines(all);
    std::string header;
    std::getline(lines, header);
    for (std::string row; std::getline(lines, row);) rows.push_back(row);
    ASSERT_GT(rows.size(), 50u);
    for (float ratio : {1.0f, 1.5f}) {
        ChartView before;
        std::string grown = header + '\n';
        for (std::size_t k = 0; k < rows.size(); ++k) {
            grown += rows[k] + '\n';
            const DriveSeries series = DriveSeries::fromCsv(grown);
            const std::int64_t now = series.points().back().ms;
            const ChartView after = drawChart(series, {320, 600, ratio, now, now, false}).view;
            if (k > 0) {
                EXPECT_EQ(uncovered(before, after), 0) << "interval " << k + 1 << " at ratio " << ratio;
            }
            before = after;
        }
        // Held at earlier moments: only the cursor moves.
        const DriveSeries series = DriveSeries::fromCsv(all);
        const std::int64_t end = series.points().back().ms;
        ChartView at = drawChart(series, {320, 600, ratio, end, end, false}).view;
        for (std::int64_t moment : {end - 150, end / 2, std::int64_t(0), end / 3}) {
            const ChartView next = drawChart(series, {320, 600, ratio, end, moment, false}).view;
            EXPECT_EQ(uncovered(at, next), 0) << "the cursor to " << moment;
            const auto areas = chartChanges(at, next);
            ASSERT_FALSE(areas.empty());
            for (const ChartArea& a : areas) EXPECT_LE(a.w, int(8 * ratio)) << "only the cursor's strips";
            at = next;
        }
    }
}

}  // namespace zelvora

// SPDX-License-Identifier: MIT
// The chart of the drive: its words and numbers in German, its ticks whole and readable, a mark
// for every change of cell, the cursor where the drive stands and a click that goes back there,
// and its SVG the same bytes however the series was gathered.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "draw/chart.h"
#include "draw/chart_svg.h"
#include "draw/chart_table.h"
#include "fixture.h"
#include "live/live_session.h"
#include "script/interval_csv.h"
#include "script/replay.h"

namespace zelvora {

namespace {

using testing::readFile;

DriveSeries seriesOf(const std::string& script)
{
    std::istringstream in(script);
    std::ostringstream csv, err;
    writeIntervalCsv(in, csv, err);
    return DriveSeries::fromCsv(csv.str());
}

std::vector<const ChartItem*> texts(const ChartView& v)
{
    std::vector<const ChartItem*> out;
    for (const ChartItem& i : v.items)
        if (i.kind == ChartItem::Kind::text) out.push_back(&i);
    return out;
}

/// Whether the chart writes these words, in one line or in two one under the other.
bool hasText(const ChartView& v, const std::string& words)
{
    const auto runs = texts(v);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i]->text == words) return true;
        if (i + 1 < runs.size() && runs[i]->text + ' ' + runs[i + 1]->text == words && runs[i + 1]->y > runs[i]->y)
            return true;
    }
    return false;
}

}  // namespace

TEST(Chart, SaysItsNumbersInGerman)
{
    const struct {
        Figure figure;
        double central, distributed;
        const char* words;  // "" where no ratio is defined
    } ratios[] = {
        {Figure::base, 4536, 56, "81-mal so viele Nachrichten an die Basis"},
        {Figure::active, 4860, 540, "9-mal so viele aktive Knoten"},
        {Figure::base, 10, 4, "2,5-mal so viele Nachrichten an die Basis"},
        {Figure::base, 1000, 1, "1000-mal so viele Nachrichten an die Basis"},
        {Figure::base, 100000, 3, "33.333,3-mal so viele Nachrichten an die Basis"},
        {Figure::internal, 0, 483, ""},
        {Figure::standby, 0, 1080, ""},
        {Figure::base, 81, 0, ""},
        {Figure::base, std::nan(""), 1, ""},
    };
    for (const auto& r : ratios) {
        const auto text = ratioText(r.figure, r.central, r.distributed);
        EXPECT_EQ(text.value_or(""), r.words) << r.central << " / " << r.distributed;
    }
    const std::pair<double, const char*> wholes[] = {{0, "0"}, {4536, "4536"}, {12500, "12.500"},
                                                      {1000000, "1.000.000"}, {2.5, "3"}, {-20000, "-20.000"}};
    for (const auto& [value, words] : wholes) EXPECT_EQ(germanWhole(value), words) << value;
    const std::pair<std::int64_t, const char*> clocks[] = {{0, "0:00"}, {5000, "0:05"}, {65000, "1:05"},
                                                            {600000, "10:00"}, {3725000, "1:02:05"}};
    for (const auto& [ms, words] : clocks) EXPECT_EQ(clockTicks(ms), words) << ms;
}

// The example drive charted on a panel's size: every change of cell marked, the ratios where both
// approaches have counted, whole ticks that reach over every value, no text under 12 CSS pixels,
// nothing outside the chart, and the cursor where the drive stands.
TEST(Chart, DrawsTheExampleDrive)
{
    const DriveSeries series = seriesOf(readFile(std::string(ZELVORA_TEST_SCRIPTS) + "/drive.script"));
    ASSERT_GT(series.points().size(), 40u);
    std::size_t changes = 0;
    for (std::size_t i = 0; i < series.points().size(); ++i) changes += series.cellChange(i);
    for (float ratio : {1.0f, 1.5f, 2.0f}) {
        for (bool log : {false, true}) {
            ChartRequest q{360, 640, ratio, 9000, 4000, log};
            const Chart chart = drawChart(series, q);
            const ChartView& v = chart.view;
            EXPECT_EQ(v.width, std::round(360 * ratio));
            EXPECT_TRUE(hasText(v, "81-mal so viele Nachrichten an die Basis"));
            EXPECT_TRUE(hasText(v, "9-mal so viele aktive Knoten"));
            std::size_t marks = 0, cursors = 0;
            for (const ChartItem& i : v.items) {
                if (i.kind == ChartItem::Kind::text) {
                    EXPECT_GE(i.width / ratio, 12.0f) << i.text;
                }
                if (i.kind == ChartItem::Kind::line && i.colour == 0x6B6B6B) ++marks;
                if (i.kind == ChartItem::Kind::line && i.colour == 0 && i.x == i.x2) {
                    ++cursors;
                    EXPECT_NEAR(chart.axis.momentAt(i.x / ratio), 4000, 9000 / 300.0 + 1);
                }
                const float x = i.kind == ChartItem::Kind::text ? i.x : std::max(i.x, i.x2);
                EXPECT_LE(x, v.width) << int(i.kind) << ' ' << i.text;
                EXPECT_GE(i.x, 0);
            }
            EXPECT_EQ(marks, 4 * changes + 1) << "each change on each plot's time axis, and the legend's";
            EXPECT_EQ(cursors, 1u);
            // The value ticks of each plot: whole, rising, over the largest value; powers of ten on a log scale.
            std::vector<double> ticks;
            for (const ChartItem* t : texts(v)) {
                if (t->anchor != ChartItem::Anchor::end || t->bold) continue;
                std::string digits;
                for (char c : t->text)
                    if (c != '.') digits += c;
                ticks.push_back(std::stod(digits));
            }
            std::size_t plots = 0;
            for (std::size_t k = 0; k < ticks.size(); ++k) {
                if (ticks[k] == (log ? 1 : 0)) {
                    ++plots;
                } else {
                    EXPECT_GT(ticks[k], ticks[k - 1]);
                }
                if (log) {
                    EXPECT_EQ(std::fmod(std::log10(ticks[k]), 1.0), 0.0) << ticks[k];
                }
            }
            EXPECT_EQ(plots, figureCount);
            EXPECT_GE(*std::max_element(ticks.begin(), ticks.end()), series.points().back().total(Figure::base, Approach::central));
        }
    }
}

// A click anywhere on the time axis goes to a moment within the drive, and the cursor's own place
// leads back to its moment; before the axis' left end is the start.
TEST(Chart, AClickGoesToTheMomentUnderIt)
{
    const DriveSeries series = seriesOf("key 32\nadvance 30000\n");
    const Chart chart = drawChart(series, {400, 600, 1, 30000, 0, false});
    const ChartTimeAxis& a = chart.axis;
    EXPECT_EQ(a.momentAt(a.left - 20), 0);
    EXPECT_EQ(a.momentAt(a.right + 20), 30000);
    EXPECT_EQ(a.momentAt((a.left + a.right) / 2), 15000);
    const Chart shortDrive = drawChart(series, {400, 600, 1, 4000, 0, false});
    EXPECT_EQ(shortDrive.axis.momentAt(shortDrive.axis.right), 4000) << "never past the drive's end";
}

// The SVG of a drive is the same bytes from zelvora-script, from the series a live session keeps
// while replaying it, and from one that went back and forth in it.
TEST(Chart, TheSvgIsTheSameBytesWhereverTheSeriesCameFrom)
{
    const std::string script = readFile(std::string(ZELVORA_TEST_SCRIPTS) + "/drive.script");
    std::istringstream in(script);
    std::ostringstream fromScript, err;
    ASSERT_EQ(writeChartSvg(in, fromScript, err, false), 0) << err.str();
    EXPECT_EQ(fromScript.str().rfind("<?xml", 0), 0u);
    EXPECT_NE(fromScript.str().find("81-mal so viele Nachrichten an die Basis"), std::string::npos);

    testing::RecordingHost host;
    LiveSession live(host);
    LiveSeries series(live);
    std::istringstream replayed(script);
    std::string error;
    live.replay(Replay::read(replayed, error), {});
    std::int64_t t = 0;
    live.show(t, {layout::designInnerWidth, layout::designInnerHeight});
    series.settle();
    live.seek(t, 5000);
    series.settle();
    EXPECT_EQ(chartSvg(series.series(), false), fromScript.str());

    std::istringstream again(script);
    std::ostringstream logScript;
    writeChartSvg(again, logScript, err, true);
    EXPECT_EQ(chartSvg(series.series(), true), logScript.str());
    EXPECT_NE(logScript.str(), fromScript.str());
}

// The table a screen reader reads: a row every 10 s of drive time, each the totals of the last
// interval counted by then, as the CSV has them.
TEST(Chart, TheTableHasARowEveryTenSeconds)
{
    const DriveSeries series = seriesOf("key 32\nadvance 25000\nkey 32\nadvance 10000\n");
    const ChartTable t = chartTable(series, 35000);
    ASSERT_EQ(t.header.size(), 9u);
    EXPECT_EQ(t.header[0], "Fahrzeit");
    EXPECT_EQ(t.header[1], "Zentral: Nachrichten an die Basis");
    EXPECT_EQ(t.header[8], "Verteilt: Knoten in Standby");
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0][0], "0:10");
    EXPECT_EQ(t.rows[2][0], "0:30");
    // 10 s: 66 intervals (at 150, 300, ..., 9900 ms); 30 s: paused since 25 s, 166 intervals.
    EXPECT_EQ(t.rows[0][1], "5346");
    EXPECT_EQ(t.rows[0][2], "66");
    EXPECT_EQ(t.rows[2][1], germanWhole(81.0 * 166));
    EXPECT_EQ(t.rows[2][6], "1494") << "9 active nodes an interval";
    EXPECT_TRUE(chartTable(series, 9999).rows.empty());
}

}  // namespace zelvora

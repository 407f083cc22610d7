// SPDX-License-Identifier: MIT
// The series a chart draws is the CSV of the drive: kept by a live session's ticks while driving,
// going back and forth and taking over, it equals at every moment the CSV of the drive so far.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "core/key_codes.h"
#include "core/number_text.h"
#include "fixture.h"
#include "live/drive_series.h"
#include "live/live_session.h"
#include "script/interval_csv.h"
#include "script/replay.h"
#include "script/script_reader.h"

namespace zelvora {

namespace {

using testing::designInner;
using testing::readFile;

/// The series as CSV rows of its own (interval, ms and the eight totals), to compare readably.
std::string rows(const DriveSeries& s)
{
    std::string out;
    for (const SeriesPoint& p : s.points()) {
        out += std::to_string(p.interval) + ',' + std::to_string(p.ms);
        for (double v : p.totals) out += ',' + formatShortest(v);
        out += '\n';
    }
    return out;
}

/// The series read from the CSV the session saves, as rows.
std::string csvRows(const LiveSession& live) { return rows(DriveSeries::fromCsv(live.intervalCsv(false))); }

/// Settles until a replay's whole series is read (a frame's share at a time).
void settleWhole(LiveSeries& series)
{
    do series.settle();
    while (series.reading());
}

struct Driven {
    testing::RecordingHost host;
    LiveSession live{host};
    LiveSeries series{live};
    std::int64_t t = 1000;
    Driven() { call([&] { live.show(t, designInner); }); }
    template <typename F> void call(F f)
    {
        f();
        series.settle();
    }
    void play(std::int64_t ms)
    {
        for (const std::int64_t until = t + ms; t < until;) {
            t = std::min(t + 16, until);
            call([&] { live.frame(t); });
        }
    }
};

/// A replay of `script` shown at the design's size, its series following it; `takeOver`: the
/// operator may take it over.
struct Replayed {
    explicit Replayed(const std::string& script, bool takeOver = false)
    {
        std::istringstream in(script);
        std::string error;
        live.allowTakeOver(takeOver);
        live.replay(Replay::read(in, error), {});
        live.show(t, designInner);
    }
    testing::RecordingHost host;
    LiveSession live{host};
    LiveSeries series{live};
    std::int64_t t = 0;
};

/// An hour of a drive, turned once.
constexpr const char* anHour = "resize 19200\nkey 32\nadvance 1500\nkey 39\nadvance 3600000\nkey 27\n";

}  // namespace

// Each example script driven live, key by key at its own times: the series the ticks built is the
// CSV the session saves, and the CSV zelvora-script writes of the same script.
TEST(DriveSeries, EqualsTheCsvOfTheExampleScripts)
{
    for (const char* name : {"drive", "surface", "close"}) {
        const std::string script = readFile(std::string(ZELVORA_TEST_SCRIPTS) + "/" + name + ".script");
        ASSERT_FALSE(script.empty()) << name;
        Driven d;
        std::string live;  // the script's lines the live drive ran, for zelvora-script
        std::istringstream in(script);
        for (std::string text; std::getline(in, text);) {
            const ScriptLine line = readScriptLine(text);
            switch (line.kind) {
            case ScriptLine::Kind::key: d.call([&] { d.live.key(d.t, line.code); }); break;
            case ScriptLine::Kind::press: d.call([&] { d.live.press(d.t, line.code, line.x, line.y); }); break;
            case ScriptLine::Kind::advance: d.play(line.count); break;
            default: continue;  // a resize, a direct tick or a state line has no operator's input
            }
            live += text + '\n';
        }
        const std::string expected = csvRows(d.live);
        EXPECT_EQ(rows(d.series.series()), expected) << name;
        std::istringstream headless(live);
        std::ostringstream csv, err;
        writeIntervalCsv(headless, csv, err);
        EXPECT_EQ(rows(DriveSeries::fromCsv(csv.str())), expected) << name;
        if (std::string(name) == "drive") {
            EXPECT_GT(d.series.series().points().size(), 40u);
            std::size_t changes = 0;
            for (std::size_t i = 0; i < d.series.series().points().size(); ++i) changes += d.series.series().cellChange(i);
            EXPECT_GE(changes, 2u) << "the drive crosses into other cells";
        }
    }
}

// Random drives with steps back and forth, jumps, speeds, take-overs and their undo: after every
// call of the host the series equals the CSV of the drive as it then stands, and it moved its
// revision on whenever it changed.
TEST(DriveSeries, FollowsRandomDrivesThroughJumpsAndTakeOvers)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        Driven d;
        std::mt19937 rng(seed);
        const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        d.call([&] { d.live.key(d.t, keys::space); });
        std::size_t longest = 0;
        for (int step = 0; step < 160; ++step) {
            const std::string before = rows(d.series.series());
            const std::uint64_t revision = d.series.series().revision();
            const int notices = d.live.noticeCount();
            switch (pick(16)) {
            case 0: d.call([&] { d.live.key(d.t, keys::left); }); break;
            case 1: d.call([&] { d.live.key(d.t, keys::right); }); break;
            case 2: d.call([&] { d.live.key(d.t, keys::up); }); break;
            case 3: d.call([&] { d.live.seek(d.t, pick(int(d.live.duration()) + 1)); }); break;
            case 4: d.call([&] { d.live.stepBack(d.t); }); break;
            case 5: d.call([&] { d.live.stepForward(d.t); }); break;
            case 6: d.call([&] { d.live.playPause(d.t); }); break;
            case 7: d.call([&] { d.live.press(d.t, buttons::right, 16950, 300); }); break;
            case 8: d.call([&] { d.live.toEnd(d.t); }); break;
            case 9: d.call([&] { d.live.undo(d.t); }); break;
            default:
                if (!d.live.playing() && pick(2) == 0) d.call([&] { d.live.playPause(d.t); });
                d.play(std::uniform_int_distribution<std::int64_t>(16, 1500)(rng));
                break;
            }
            const std::string now = rows(d.series.series());
            longest = std::max(longest, d.series.series().points().size());
            if (now != before) {
                EXPECT_NE(d.series.series().revision(), revision) << "seed " << seed << " step " << step;
            }
            if (step % 8 == 0 || step == 159 || d.live.noticeCount() != notices) {
                ASSERT_EQ(now, csvRows(d.live)) << "seed " << seed << " step " << step;
            }
        }
        EXPECT_GT(longest, 20u) << "seed " << seed << ": the drive was long enough to go back in";
    }
}

// A replay taken over at an earlier moment, then Ctrl+Z: the series is the drive as it stands after
// each, the CSV of the taken-over drive and then the whole recording again, whether the series was
// settled between the two or not (a hidden chart's series is settled only when it shows).
TEST(DriveSeries, FollowsATakeOverAndItsUndo)
{
    const std::string script = readFile(std::string(ZELVORA_TEST_SCRIPTS) + "/drive.script");
    for (const bool settledBetween : {true, false}) {
        Replayed r(script, true);
        LiveSession& live = r.live;
        LiveSeries& series = r.series;
        std::int64_t& t = r.t;
        settleWhole(series);
        const std::string whole = csvRows(live);
        ASSERT_GT(DriveSeries::fromCsv(live.intervalCsv(false)).points().size(), 20u);
        for (int i = 0; i < 200; ++i) live.frame(t += 16);
        live.seek(t, live.duration() / 3);
        series.settle();
        live.key(t, keys::right);
        ASSERT_TRUE(live.canUndo());
        if (!live.playing()) live.playPause(t);
        for (int i = 0; i < 60; ++i) {
            live.frame(t += 16);
            if (settledBetween) series.settle();
        }
        series.settle();
        const std::string taken = csvRows(live);
        EXPECT_NE(taken, whole);
        EXPECT_EQ(rows(series.series()), taken) << "after the take-over, settled between: " << settledBetween;
        live.undo(t);
        if (!settledBetween) live.frame(t += 16);
        series.settle();
        EXPECT_EQ(csvRows(live), whole);
        EXPECT_EQ(rows(series.series()), whole) << "after the undo, settled between: " << settledBetween;
    }
}

// An hour's recording is read a frame's share at a time: the series grows with what the replay
// counted meanwhile, and once read it is the recording's CSV, row for row.
TEST(DriveSeries, ALongReplayIsReadInSlices)
{
    Replayed r(anHour);
    LiveSession& live = r.live;
    LiveSeries& series = r.series;
    std::int64_t& t = r.t;
    series.settle();
    ASSERT_TRUE(series.reading()) << "an hour is more than a frame's share";
    int slices = 1;
    for (; series.reading(); ++slices) {
        live.frame(t += 16);
        series.settle();
    }
    EXPECT_GT(slices, 2);
    const std::string whole = csvRows(live);
    EXPECT_GT(series.series().points().size(), 20'000u);
    EXPECT_EQ(rows(series.series()), whole);
}

// Taken over while its series is still being read, and undone: the series of the recording is read
// anew in slices (no tick counted what lies after the moment), and is the recording's CSV again.
TEST(DriveSeries, AnUndoOfALongReplayTakenOverEarlyIsReadInSlices)
{
    Replayed r(anHour, true);
    LiveSession& live = r.live;
    LiveSeries& series = r.series;
    std::int64_t& t = r.t;
    const std::string whole = csvRows(live);
    for (int i = 0; i < 200; ++i) live.frame(t += 16);
    series.settle();
    ASSERT_TRUE(series.reading());
    live.key(t, keys::right);
    ASSERT_TRUE(live.canUndo());
    series.settle();
    EXPECT_FALSE(series.reading()) << "the drive taken over is what was counted";
    EXPECT_EQ(rows(series.series()), csvRows(live));
    live.undo(t);
    series.settle();
    ASSERT_TRUE(series.reading()) << "an hour is more than a frame's share";
    settleWhole(series);
    EXPECT_EQ(rows(series.series()), whole);
}

// The series takes its columns by their names: the drive time where the CSV has it (pauses left
// out), else the simulated time; a CSV without the totals gives no points.
TEST(DriveSeries, ReadsTheCsvByItsColumnNames)
{
    const std::string totals = "base_central,base_distributed,internal_central,internal_distributed,"
                               "active_central,active_distributed,standby_central,standby_distributed";
    const DriveSeries withDriveTime = DriveSeries::fromCsv(
        "interval,simulated_ms,drive_ms,car_left,car_top,cell,leader,nearest_node," + totals +
        "\n1,900,150,825,720,0,1,1,81,1,0,9,81,9,0,18\n2,1050,300,930,720,0,1,1,162,2,0,17,162,18,0,36\n");
    ASSERT_EQ(withDriveTime.points().size(), 2u);
    EXPECT_EQ(withDriveTime.points()[1].ms, 300);
    EXPECT_EQ(withDriveTime.points()[1].total(Figure::internal, Approach::distributed), 17);
    EXPECT_TRUE(withDriveTime.cellChange(0));
    EXPECT_FALSE(withDriveTime.cellChange(1));
    const DriveSeries simulated = DriveSeries::fromCsv("simulated_ms,interval," + totals + "\n450,3,1,2,3,4,5,6,7,8\n");
    ASSERT_EQ(simulated.points().size(), 1u);
    EXPECT_EQ(simulated.points()[0].ms, 450);
    EXPECT_EQ(simulated.points()[0].total(Figure::standby, Approach::distributed), 8);
    EXPECT_TRUE(DriveSeries::fromCsv("interval,simulated_ms\n1,150\n").empty());
}

// A replay's series is the whole recording from its start, before it has played, and playing it
// (or going back in it) leaves it as it was.
TEST(DriveSeries, AReplayShowsTheWholeRecording)
{
    Replayed r(readFile(std::string(ZELVORA_TEST_SCRIPTS) + "/drive.script"));
    LiveSession& live = r.live;
    LiveSeries& series = r.series;
    std::int64_t& t = r.t;
    settleWhole(series);
    const std::string whole = csvRows(live);
    ASSERT_FALSE(whole.empty());
    EXPECT_EQ(rows(series.series()), whole);
    const std::uint64_t revision = series.series().revision();
    for (int i = 0; i < 300; ++i) {
        live.frame(t += 16);
        series.settle();
    }
    live.seek(t, 1000);
    series.settle();
    EXPECT_EQ(rows(series.series()), whole);
    EXPECT_EQ(series.series().revision(), revision) << "nothing changed, nothing to redraw";
}

}  // namespace zelvora

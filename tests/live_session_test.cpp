// SPDX-License-Identifier: MIT
// The live session every host drives: what it records, how it replays a script in real time, and
// that nothing the operator does reaches a replay.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/key_codes.h"
#include "fixture.h"
#include "live/live_session.h"
#include "script/recorder.h"
#include "script/replay.h"
#include "script/replay_state_line.h"
#include "script/script_runner.h"
#include "script/state_line.h"

namespace zelvora {

namespace {

using testing::designInner;
using testing::readFile;

std::string runHeadless(const std::string& script)
{
    std::istringstream in(script);
    std::ostringstream out, err;
    ScriptRunner runner(out, err);
    runner.run(in);
    return out.str();
}

/// A live session replaying `script`, shown with `inner` at real time 1000 and driven frame by
/// frame as the session asks (every 16 ms while its timers run, else at its wake-up time) until
/// the replay has ended; `during` runs before every frame.
struct Replayed {
    Replayed(const std::string& script, SizeF inner, const std::function<void(LiveSession&, std::int64_t)>& during = {})
    {
        std::istringstream in(script);
        std::string error;
        auto replay = Replay::read(in, error);
        EXPECT_TRUE(replay) << error;
        live.record(&recorder);
        live.replay(std::move(replay), [this](const std::string& line) { states += line + '\n'; });
        std::int64_t t = 1000;
        live.show(t, inner);
        for (int frames = 0; frames < 1000000 && live.replaying(); ++frames) {
            const LiveSession::Wake wake = live.wake();
            if (wake.kind == LiveSession::Wake::Kind::none) break;
            t = wake.kind == LiveSession::Wake::Kind::at ? std::max(t, wake.realMs) : t + 16;
            if (during) during(live, t);
            live.frame(t);
        }
    }
    testing::RecordingHost host;
    LiveSession live{host};
    std::ostringstream recording;
    Recorder recorder{recording};
    std::string states;
};

}  // namespace

// Each example script replays in real time to the bytes zelvora-script prints for it, whether the
// host is shown at the design width or at another one (as if the script began with that resize).
TEST(LiveSession, ReplaysTheExampleScriptsAsTheRunnerDoes)
{
    for (const char* name : {"drive", "surface", "close"}) {
        const std::string script = readFile(std::string(ZELVORA_TEST_SCRIPTS) + "/" + name + ".script");
        ASSERT_FALSE(script.empty()) << name;
        EXPECT_EQ(Replayed(script, designInner).states, readFile(std::string(ZELVORA_TEST_SCRIPTS) + "/" + name + ".out"))
            << name;
        const Replayed wide(script, {28800, 16000});
        EXPECT_EQ(wide.states, runHeadless("resize 28800\n" + script)) << name;
        EXPECT_FALSE(wide.live.replaying()) << name;
        EXPECT_TRUE(wide.live.replayed()) << name;
    }
}

// A script that sets its own width first plays at that width, whatever the host's size.
TEST(LiveSession, AScriptsOwnFirstResizeHolds)
{
    const std::string script = "resize 20000\nkey 32\nadvance 450\nstate\nkey 27\n";
    EXPECT_EQ(Replayed(script, {28800, 16000}).states, runHeadless(script));
}

// Nothing the operator does during a replay reaches the model or the recording, except Esc (and
// Space, which pauses and plays the replay itself).
TEST(LiveSession, TheOperatorStaysOutOfAReplay)
{
    const std::string script = "key 32\nadvance 600\nstate\nadvance 300\nstate\n";
    const std::string expected = runHeadless("resize 17280\n" + script);
    const struct {
        const char* what;
        std::function<void(LiveSession&, std::int64_t)> act;
    } cases[] = {
        {"resize", [](LiveSession& l, std::int64_t t) { l.resize(t, {40000, 20000}); }},
        {"key", [](LiveSession& l, std::int64_t t) { l.key(t, keys::left); }},
        {"space twice", [](LiveSession& l, std::int64_t t) {
             l.key(t, keys::space);
             l.key(t, keys::space);
         }},
        {"press on the band", [](LiveSession& l, std::int64_t t) { EXPECT_FALSE(l.press(t, buttons::right, 16950, 300)); }},
    };
    for (const auto& c : cases) {
        const Replayed r(script, designInner, c.act);
        EXPECT_EQ(r.states, expected) << c.what;
        EXPECT_EQ(r.recording.str(), "") << c.what;
    }
    // Once the replay has ended the host's own size applies again.
    const Replayed ended(script, designInner, [](LiveSession& l, std::int64_t t) { l.resize(t, {28800, 16000}); });
    EXPECT_EQ(ended.live.form().scaleWidth, 28800);

    // Esc ends the replay and the program.
    const Replayed escaped(script, designInner, [](LiveSession& l, std::int64_t t) {
        if (t > 1300) l.key(t, keys::escape);
    });
    EXPECT_TRUE(escaped.live.closed());
    EXPECT_FALSE(escaped.live.replaying());
    EXPECT_EQ(escaped.states, "");
}

// What a recording holds, and that the headless runner reproduces the session that made it.
TEST(LiveSession, RecordsWhatReachedTheModel)
{
    std::ostringstream file;
    Recorder recorder(file);
    testing::RecordingHost host;
    LiveSession live(host);
    live.record(&recorder);
    live.resize(0, {17280, 12465});  // a size before the host is shown reaches nothing
    live.show(0, {17280, 12465});    // shown for a moment at its restored size, then maximised
    live.resize(40, {28800, 16000});
    live.frame(1040);
    live.key(1040, keys::space);
    live.key(1040, keys::left);
    for (std::int64_t t = 1056; t < 2651; t += 16) live.frame(t);
    EXPECT_TRUE(live.press(2651, buttons::right, 20000.5f, 300.25f));  // on the band: reset
    EXPECT_FALSE(live.press(2651, buttons::right, 5000, 5000));        // on the field: nothing
    for (std::int64_t t = 2667; t < 3000; t += 16) live.frame(t);
    live.resize(3000, {20000, 16000});  // a run of resizes: only the last is written, at its own time
    for (std::int64_t t = 3016; t < 3500; t += 16) live.frame(t);
    live.resize(3500, {24000, 16000});
    for (std::int64_t t = 3516; t < 4000; t += 16) live.frame(t);
    live.end(4000);
    EXPECT_TRUE(live.closed());
    EXPECT_EQ(file.str(),
              // the sizes before the first key: the last of them, from the moment the host was shown
              "resize 28800\nadvance 1040\nkey 32\nkey 37\nadvance 1611\npress 2 20000.5 300.25\n"
              "advance 849\nresize 24000\nadvance 500\nkey 27\n");

    std::istringstream in(file.str() + "state\n");
    std::ostringstream out, err;
    ScriptRunner runner(out, err);
    ASSERT_EQ(runner.run(in), 0) << err.str();
    const FrmMain& a = live.form();
    const FrmMain& b = runner.form();
    EXPECT_EQ(a.car.rect, b.car.rect);
    EXPECT_EQ(a.intervalCount, b.intervalCount);
    EXPECT_EQ(a.carAngle, b.carAngle);
    EXPECT_EQ(a.carRadians, b.carRadians);
    EXPECT_EQ(a.lastNearest, b.lastNearest);
    EXPECT_EQ(a.lblBase[0].caption, b.lblBase[0].caption);
    EXPECT_EQ(a.lblTitle.rect, b.lblTitle.rect);
    EXPECT_TRUE(b.closed);
    const std::string state = out.str();
    std::size_t replayedMarks = 0;
    for (auto p = state.find("\"type\":"); p != std::string::npos; p = state.find("\"type\":", p + 1)) ++replayedMarks;
    EXPECT_GT(host.marks.size(), 100u);
    EXPECT_EQ(host.marks.size(), replayedMarks) << "every mark of the live drive is in the replayed state line";
}

// The host is woken every frame while the model's timers run, once for a replay's next command
// while they do not, and never while paused.
TEST(LiveSession, TellsTheHostWhenToWake)
{
    testing::RecordingHost host;
    LiveSession paused(host);
    paused.show(500, designInner);
    EXPECT_EQ(paused.wake().kind, LiveSession::Wake::Kind::none);
    paused.key(700, keys::space);
    EXPECT_EQ(paused.wake().kind, LiveSession::Wake::Kind::everyFrame);

    LiveSession waiting(host);
    std::istringstream in("advance 5000\nkey 32\n");
    std::string error;
    waiting.replay(Replay::read(in, error), {});
    waiting.show(500, designInner);
    const LiveSession::Wake wake = waiting.wake();
    EXPECT_EQ(wake.kind, LiveSession::Wake::Kind::at);
    EXPECT_EQ(wake.realMs, 5500);
    waiting.frame(5500);
    EXPECT_TRUE(waiting.form().tmrCar.enabled);
    EXPECT_TRUE(waiting.replayed());
}


/// A state line without its marks: the model as a state line shows it, whatever the map holds.
std::string withoutMarks(const std::string& state)
{
    const std::size_t from = state.find("\"marks\":[");
    if (from == std::string::npos) return state;
    std::size_t to = from + 9, depth = 1;
    while (to < state.size() && depth > 0) depth += state[to] == '[' ? 1 : state[to] == ']' ? -1 : 0, ++to;
    return state.substr(0, from) + state.substr(to);
}

// A week left open in a host configured as the page configures its session (far jumps whole, a
// recording bound to the replay's limits), on a fake clock: a lesson of driving every day with a
// held key, paused in between. A host that keeps no picture of the map at the horizon gets the
// budget too: the marks kept for going back stay within it, the notice tells where going back
// stops, it stops there, and every moment after it is the headless runner's.
TEST(LiveSession, AWeekInThePageStaysWithinTheBudgetForGoingBack)
{
    constexpr std::size_t budget = std::size_t(2) << 20;
    testing::RecordingHost host;
    LiveSession live(host);
    live.sliceJumps(false);
    live.setGoingBackBudget(budget);
    live.onMapReset([&] { host.marks.clear(); });
    std::ostringstream recording;
    Recorder recorder(recording);
    std::vector<RecordingNotice> limits;
    recorder.bound([&](const RecordingNotice& n) { limits.push_back(n); });
    live.record(&recorder);
    std::int64_t t = 1000;
    live.show(t, designInner);
    std::size_t most = 0;
    for (int day = 0; day < 7; ++day) {
        live.key(t, keys::space);
        for (int second = 0; second < 600; ++second) {
            // A key held down repeats some thirty times a second.
            for (int repeat = 0; repeat < 30; ++repeat) {
                live.frame(t += 33);
                if (repeat % 3 == 0) live.key(t, second % 120 < 60 ? keys::left : keys::right);
            }
            most = std::max(most, live.timeline().markBytes());
        }
        live.key(t, keys::space);
        t += std::int64_t(24 * 60 - 10) * 60 * 1000;  // the rest of the day, paused
        live.frame(t);
    }
    EXPECT_GT(live.noticeCount(), 3) << "a horizon each day";
    EXPECT_EQ(live.notice().rfind("Zurück geht es nun bis ", 0), 0u) << live.notice();
    EXPECT_LE(most, budget + 4096 * sizeof(Mark));
    EXPECT_LE(live.timeline().checkpointCount(), Timeline::maxCheckpoints);
    EXPECT_TRUE(limits.empty()) << "a week of lessons stays within what a replay plays";

    const std::string script = live.driveScript();
    const std::string atEnd = withoutMarks(runHeadless(script + "state\n"));
    recorder.flush();
    EXPECT_EQ(withoutMarks(runHeadless(recording.str() + "state\n")), atEnd) << "the recording is the drive (its end paused)";
    live.toStart(t);
    const std::int64_t horizon = live.position();
    EXPECT_GT(horizon, live.duration() - 20 * 60 * 1000) << "Home goes back to the horizon, not further";
    EXPECT_LT(horizon, live.duration());
    live.seek(t, horizon + 30'000);
    EXPECT_FALSE(live.jumping()) << "the page's jump runs whole";
    std::ostringstream here;
    MarkLog none;
    writeStateLine(here, live.form(), none);
    std::string to;
    {
        std::istringstream in(script);
        std::int64_t at = 0;
        const std::int64_t m = live.simulatedPosition();
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("advance ", 0) == 0) {
                const std::int64_t n = std::stoll(line.substr(8));
                if (at + n > m) {
                    to += "advance " + std::to_string(m - at) + '\n';
                    break;
                }
                at += n;
            }
            to += line + '\n';
        }
    }
    EXPECT_EQ(withoutMarks(here.str()), withoutMarks(runHeadless(to + "state\n")));
    live.toEnd(t);
    std::ostringstream end;
    writeStateLine(end, live.form(), none);
    EXPECT_EQ(withoutMarks(end.str()), atEnd);
}

}  // namespace zelvora

#ifndef _WIN32
namespace zelvora {

// Where zelvora-script's run ends because a state line's marks cannot be kept (past their budget,
// or with no temporary folder to hold them), a replay in a live host fails at that state line with
// the script's own words: no state line without its marks, nothing of the replay after it.
TEST(LiveSession, AReplayFailsWhereTheScriptsMarksCannotBeKept)
{
    const struct {
        const char* name;
        const char* script;
        const char* tmpdir;  ///< TMPDIR for the run, or none
        const char* german;  ///< how the German message begins
    } cases[] = {
        {"thirteen hours between two state lines", "key 32\nadvance 46800000\nstate\nkey 27\n", nullptr,
         "Die Punkte und Linien der Karte seit der letzten Zustandszeile übersteigen 256 MiB"},
        {"25 minutes with no temporary folder", "key 32\nadvance 1500000\nstate\nkey 27\n", "/nonexistent/zelvora",
         "Die Punkte und Linien der Karte für die nächste Zustandszeile lassen sich nicht festhalten: In den "
         "temporären Ordner „/nonexistent/zelvora“ lässt sich nicht schreiben. Den Ordner gibt es nicht."},
    };
    const char* before = std::getenv("TMPDIR");
    const std::string saved = before ? before : "";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tmpdir) ::setenv("TMPDIR", c.tmpdir, 1);
        std::istringstream headlessIn(c.script);
        std::ostringstream headlessOut, headlessErr;
        ScriptRunner runner(headlessOut, headlessErr);
        EXPECT_EQ(runner.run(headlessIn), 1);

        std::istringstream in(c.script);
        std::string error;
        auto replay = Replay::read(in, error);
        ASSERT_TRUE(replay) << error;
        testing::RecordingHost host;
        LiveSession live(host);
        std::string states;
        std::vector<ReplayFailure> failures;
        live.replay(std::move(replay), [&](const std::string& line) { states += line + '\n'; });
        live.onReplayFailed([&](const ReplayFailure& f) { failures.push_back(f); });
        live.show(1000, designInner);
        live.toEnd(1016);
        // A far jump runs a frame's share at a time.
        for (std::int64_t t = 1032; live.jumping() && t < 10'000'000; t += 16) live.frame(t);
        if (c.tmpdir) {
            if (before) ::setenv("TMPDIR", saved.c_str(), 1);
            else ::unsetenv("TMPDIR");
        }
        EXPECT_EQ(states, "") << "a state line without its marks";
        EXPECT_TRUE(live.replayFailed());
        ASSERT_EQ(failures.size(), 1u);
        const std::string said = headlessErr.str();
        EXPECT_EQ(said, "line 2: " + failures[0].message + "\n");
        EXPECT_EQ(failures[0].german.rfind(c.german, 0), 0u) << failures[0].german;
        EXPECT_FALSE(live.closed()) << "the Esc after the failed state line ran";
    }
}

}  // namespace zelvora
#endif

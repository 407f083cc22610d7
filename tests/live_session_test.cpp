// SPDX-License-Identifier: MIT
// The live session every host drives: what it records, how it replays a script in real time, and
// that nothing the operator does reaches a replay.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "core/key_codes.h"
#include "fixture.h"
#include "live/drive_series.h"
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

// A replay longer than the budget for going back keeps (a recording of a day left running) plays
// to its end in either host's set-up, as zelvora-script plays it: it forgets its far past as a
// live drive does, and its state lines keep their marks apart, as the script keeps them, so that
// every state line is the script's, however many marks came before it.
TEST(LiveSession, AReplayPastTheBudgetForGoingBackPlaysOn)
{
    constexpr std::size_t budget = std::size_t(1) << 20;
    std::string everyMinute = "key 32\n";
    for (int minute = 0; minute < 60; ++minute) everyMinute += "advance 60000\nstate\n";
    const struct {
        const char* name;
        std::string script;
    } cases[] = {
        {"an hour running, no state line", "key 32\nadvance 3600000\nkey 27\n"},
        {"an hour running, a state line every minute", everyMinute + "key 27\n"},
        {"an hour running before its only state line", "key 32\nadvance 3600000\nstate\nkey 27\n"},
    };
    for (const auto& c : cases) {
        for (bool page : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (page ? ", the page" : ", the window"));
            std::istringstream in(c.script);
            std::string error;
            auto replay = Replay::read(in, error);
            ASSERT_TRUE(replay) << error;
            testing::RecordingHost host;
            LiveSession live(host);
            live.sliceJumps(!page);
            live.setGoingBackBudget(budget);
            std::string states;
            live.replay(std::move(replay), [&](const std::string& line) { states += line + '\n'; });
            live.show(1000, designInner);
            live.toEnd(1016);
            std::size_t most = 0;
            for (std::int64_t t = 1032; (live.jumping() || live.replaying()) && t < 10'000'000 && !live.replayFailed();
                 t += 16) {
                live.frame(t);
                most = std::max(most, live.timeline().markBytes());
                host.marks.clear();
            }
            EXPECT_LE(most, budget + 2 * 4096 * sizeof(Mark));
            EXPECT_FALSE(live.replayFailed());
            EXPECT_TRUE(live.closed());
            EXPECT_EQ(states, runHeadless("resize 17280\n" + c.script));
            EXPECT_EQ(live.notice().rfind("Zurück geht es nun bis ", 0), 0u) << live.notice();
        }
    }
}

}  // namespace zelvora

#ifndef _WIN32
namespace zelvora {

namespace {

/// A host that paints nothing and keeps nothing: hours of marks cost the test no memory.
struct NoMapHost : Host {
    SizeF measureText(const FontSpec& font, std::string_view text) const override { return designTextSize(font, text); }
    void drawOnMap(const Mark&) override {}
};

/// TMPDIR for as long as it lives, or left as it was.
struct TemporaryFolder {
    explicit TemporaryFolder(const char* dir)
    {
        if (const char* was = std::getenv("TMPDIR")) before = was;
        if (dir) ::setenv("TMPDIR", dir, 1);
    }
    ~TemporaryFolder()
    {
        if (before) ::setenv("TMPDIR", before->c_str(), 1);
        else ::unsetenv("TMPDIR");
    }
    std::optional<std::string> before;
};

}  // namespace

// One rule for a replay's marks in zelvora-script, in the window's live session and in the page's:
// the marks drawn since the last state line are kept for the next one (memory, then a temporary
// file, within their budget). Where they cannot be, the state line that would need them fails
// the run, with the script's own words; a replay with no state line ahead (every recording) plays
// to its end, however long, wherever the budget or the temporary folder fails. The hosts' budget
// for going back (small here) plays no part in it. The budget is the real one but where a case
// names a smaller one.
TEST(LiveSession, AReplayFailsWhereAndOnlyWhereAStateLinesMarksCannotBeKept)
{
    const std::string overBudget =
        "the marks drawn since the last state line pass 256 MiB, the most kept for the next one (a state line in "
        "between lets them go)";
    const std::string overOne =
        "the marks drawn since the last state line pass 1 MiB, the most kept for the next one (a state line in "
        "between lets them go)";
    const std::string noFolder = "the marks for the next state line cannot be kept: the temporary folder "
                                 "'/nonexistent/zelvora' cannot be written (No such file or directory)";
    const struct {
        const char* name;
        const char* script;
        const char* tmpdir;  ///< TMPDIR for the run, or as it is
        std::string fails;   ///< the runner's standard error ("" where all three play to the end)
        const char* german;  ///< how the German message begins
        std::int64_t budget = 0;
    } cases[] = {
        {"thirteen hours before a state line", "key 32\nadvance 46800000\nstate\nkey 27\n", nullptr,
         "line 3: " + overBudget + "\n",
         "Die Punkte und Linien der Karte seit der letzten Zustandszeile übersteigen 256 MiB"},
        {"an hour with a budget of 1 MiB, no state line", "key 32\nadvance 3600000\nkey 27\n", nullptr, "", "",
         1 << 20},
        {"a state line, then an hour without one", "key 32\nadvance 60000\nstate\nadvance 3600000\nkey 27\n", nullptr,
         "", "", 1 << 20},
        {"state lines a minute apart, then an hour before one",
         "key 32\nadvance 60000\nstate\nadvance 60000\nstate\nadvance 3600000\nstate\nkey 27\n", nullptr,
         "line 7: " + overOne + "\n", "Die Punkte und Linien der Karte seit der letzten Zustandszeile übersteigen 1 MiB",
         1 << 20},
        {"25 minutes with no temporary folder, no state line", "key 32\nadvance 1500000\nkey 27\n",
         "/nonexistent/zelvora", "", ""},
        {"25 minutes with no temporary folder before a state line", "key 32\nadvance 1500000\nstate\nkey 27\n",
         "/nonexistent/zelvora", "line 3: " + noFolder + "\n",
         "Die Punkte und Linien der Karte für die nächste Zustandszeile lassen sich nicht festhalten: In den "
         "temporären Ordner „/nonexistent/zelvora“ lässt sich nicht schreiben. Den Ordner gibt es nicht."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TemporaryFolder folder(c.tmpdir);
        std::istringstream headlessIn(c.script);
        std::ostringstream headlessOut, headlessErr;
        ScriptRunner runner(headlessOut, headlessErr);
        if (c.budget) runner.limitMarks(c.budget);
        EXPECT_EQ(runner.run(headlessIn), c.fails.empty() ? 0 : 1);
        EXPECT_EQ(headlessErr.str(), c.fails);
        if (!c.fails.empty()) {
            EXPECT_EQ(headlessOut.str().find("\"marks\":[]"), std::string::npos) << "no state line without its marks";
        }

        for (bool page : {false, true}) {
            SCOPED_TRACE(page ? "the page" : "the window");
            std::istringstream in(c.script);
            std::string error;
            auto replay = Replay::read(in, error);
            ASSERT_TRUE(replay) << error;
            NoMapHost host;
            LiveSession live(host);
            live.sliceJumps(!page);
            live.setGoingBackBudget(std::size_t(8) << 20);
            if (c.budget) live.setStateLineBudget(c.budget);
            if (!page) live.onMapHorizon([] {});
            std::string states;
            std::vector<ReplayFailure> failures;
            live.replay(std::move(replay), [&](const std::string& line) { states += line + '\n'; });
            live.onReplayFailed([&](const ReplayFailure& f) { failures.push_back(f); });
            live.show(1000, designInner);
            live.toEnd(1016);
            // A far jump runs a frame's share at a time in the window, whole in the page.
            std::int64_t t = 1032;
            for (; live.jumping() && t < 100'000'000; t += 16) live.frame(t);
            EXPECT_FALSE(live.jumping());
            EXPECT_LE(live.timeline().markBytes(), (std::size_t(8) << 20) + 2 * 4096 * sizeof(Mark));
            EXPECT_EQ(states, headlessOut.str());
            if (c.fails.empty()) {
                EXPECT_TRUE(failures.empty()) << failures.front().message;
                EXPECT_FALSE(live.replaying());
                EXPECT_TRUE(live.closed());
                continue;
            }
            EXPECT_TRUE(live.replayFailed());
            ASSERT_EQ(failures.size(), 1u);
            EXPECT_EQ(c.fails.substr(c.fails.find(": ") + 2), failures[0].message + "\n");
            EXPECT_EQ(failures[0].german.rfind(c.german, 0), 0u) << failures[0].german;
            EXPECT_FALSE(live.closed()) << "the Esc after the failed state line ran";
            // A host that asks (the page) gets the same words; the replay is held where it failed,
            // and neither play nor the operator's input (where take-over is allowed) goes on with it.
            EXPECT_EQ(live.failureWords(), "Die Aufzeichnung lässt sich nicht weiter abspielen. " + failures[0].german);
            const std::int64_t at = live.position();
            live.allowTakeOver(true);
            live.playPause(t += 16);
            live.key(t += 16, keys::left);
            EXPECT_FALSE(live.press(t += 16, buttons::right, 16950, 300));
            for (const std::int64_t until = t + 1000; t < until; t += 16) live.frame(t);
            EXPECT_FALSE(live.playing());
            EXPECT_TRUE(live.replaying());
            EXPECT_EQ(live.position(), at);
        }
    }
}

}  // namespace zelvora
#endif

#if !defined(_WIN32)
#include <sys/resource.h>

namespace zelvora {

// A drive left running with a key pressed a thousand times a second (constructed, not played)
// passes twice the commands a recording holds: each time, its oldest going-back history goes with
// its commands and the notice says where going back now stops, the commands kept stay within the
// bound, and the drive itself goes on unharmed: its drive time, and every moment after the
// horizon, reached again exactly. Under an address-space bound that a drive keeping every command
// would pass.
TEST(LiveSession, ADriveKeepsAtMostTheCommandsARecordingHolds)
{
#if !defined(__SANITIZE_ADDRESS__)
    std::ifstream status("/proc/self/status");
    std::int64_t kb = 0;
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) kb = std::stoll(line.substr(7));
    ASSERT_GT(kb, 0);
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &before), 0);
    rlimit bound = before;
    bound.rlim_cur = rlim_t(kb) * 1024 + (rlim_t(256) << 20);
    ASSERT_EQ(::setrlimit(RLIMIT_AS, &bound), 0);
#endif
    NoMapHost host;
    LiveSession live(host);
    LiveSeries series(live);
    std::int64_t t = 1000;
    live.show(t, designInner);
    live.key(t, keys::space);
    const std::int64_t from = t;
    std::size_t most = 0;
    std::vector<std::pair<std::size_t, std::string>> notices;  // with the commands kept when told
    int told = live.noticeCount();
    for (std::size_t i = 0; i < 2 * Timeline::maxCommands + 100'000; ++i) {
        live.key(t += 1, 16);  // Shift: a key without a command, the drive's all the same
        most = std::max(most, live.timeline().commands().size());
        if (live.noticeCount() != told) {
            told = live.noticeCount();
            notices.emplace_back(most, live.notice());
        }
        if (i == Timeline::maxCommands / 2) {
            EXPECT_EQ(live.linkRefused() + live.figuresRefused(), "");
        }
    }
    live.frame(t);
#if !defined(__SANITIZE_ADDRESS__)
    ::setrlimit(RLIMIT_AS, &before);
#endif
    ASSERT_EQ(notices.size(), 3u) << "told once before the start goes, and at each horizon";
    EXPECT_EQ(notices[0].first, LiveSession::commandsWarnedAt) << "before anything is lost";
    EXPECT_NE(notices[0].second.find("Jetzt sichern"), std::string::npos) << notices[0].second;
    for (std::size_t i = 1; i < 3; ++i)
        EXPECT_NE(notices[i].second.find("gibt es für sie nicht mehr"), std::string::npos) << notices[i].second;
    EXPECT_LE(most, Timeline::maxCommands + 1);
    EXPECT_EQ(live.notice().rfind("Zurück geht es nun bis ", 0), 0u) << live.notice();
    EXPECT_EQ(live.duration(), t - from) << "the drive time runs on from the forgotten commands";
    EXPECT_EQ(live.position(), live.duration());
    EXPECT_EQ(live.driveScript(), "") << "the drive from its start is no longer at hand";
    EXPECT_EQ(live.linkRefused().rfind("Für diese Fahrt gibt es keinen Link mehr", 0), 0u) << live.linkRefused();
    EXPECT_EQ(live.figuresRefused().rfind("Die Messwerte lassen sich nicht mehr speichern", 0), 0u);

    std::ostringstream atEnd;
    MarkLog none;
    writeStateLine(atEnd, live.form(), none);
    live.toStart(t);
    const std::int64_t horizon = live.position();
    EXPECT_EQ(horizon, live.duration() - 100'000 - 2) << "the second horizon";
    live.seek(t, horizon + 60'000);
    EXPECT_EQ(live.position(), horizon + 60'000);
    live.toEnd(t);
    for (std::int64_t at = t; live.jumping(); at += 16) live.frame(at);
    std::ostringstream again;
    writeStateLine(again, live.form(), none);
    EXPECT_EQ(again.str(), atEnd.str()) << "the drive's end, reached again from its horizon";

    // Taken over after its horizon, the chart keeps what it counted up to there.
    series.settle();
    ASSERT_EQ(std::int32_t(series.series().points().size()), live.intervalNumber());
    live.seek(t, horizon + 60'000);
    live.key(t, keys::right);
    series.settle();
    EXPECT_EQ(live.notice().rfind("Ab ", 0), 0u) << live.notice();
    EXPECT_EQ(std::int32_t(series.series().points().size()), live.intervalNumber());
    EXPECT_GT(live.intervalNumber(), 1000);
}

}  // namespace zelvora
#endif

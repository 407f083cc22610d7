// SPDX-License-Identifier: MIT
// Time in the teacher's hands: a step forward runs exactly the intervals of running, going back
// reaches the very state the headless runner reaches at that moment, a drive continued after going
// back records what the window shows, slow motion scales time exactly, and a replay only moves
// within itself.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "core/key_codes.h"
#include "fixture.h"
#include "live/live_session.h"
#include "live/time_bar_view.h"
#include "script/mark_log.h"
#include "script/recorder.h"
#include "script/replay.h"
#include "script/script_runner.h"
#include "script/state_line.h"

namespace zelvora {

namespace {

constexpr SizeF designInner{layout::designInnerWidth, layout::designInnerHeight};
constexpr std::int64_t base = 1000;  ///< the host's clock reading when it is shown

std::string runHeadless(const std::string& script)
{
    std::istringstream in(script);
    std::ostringstream out, err;
    ScriptRunner runner(out, err);
    EXPECT_EQ(runner.run(in), 0) << err.str();
    return out.str();
}

/// Two state lines are the same; where not, the first difference, briefly.
::testing::AssertionResult sameState(const std::string& a, const std::string& b)
{
    if (a == b) return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    const std::size_t from = at > 60 ? at - 60 : 0;
    return ::testing::AssertionFailure() << "state lines differ at byte " << at << " (sizes " << a.size() << ", "
                                         << b.size() << "):\n  " << a.substr(from, 120) << "\n  " << b.substr(from, 120);
}

/// The number after "name": in a state line.
std::int64_t number(const std::string& line, const std::string& name)
{
    const std::size_t at = line.find("\"" + name + "\":");
    if (at == std::string::npos) return -999;
    return std::stoll(line.substr(at + name.size() + 3));
}

/// A drive as the test wants it: commands at simulated ms from its start.
struct Drive {
    struct Command {
        std::int64_t at;
        std::string text;  ///< "key 37", "press 2 16950 300"
    };
    std::vector<Command> commands;
    std::int64_t end = 0;

    /// The script that runs the drive headless to moment `m` (its commands there included), and
    /// prints the state.
    [[nodiscard]] std::string scriptTo(std::int64_t m, bool withState = true) const
    {
        std::string s = "resize 17280\n";
        std::int64_t t = 0;
        for (const Command& c : commands) {
            if (c.at > m) break;
            if (c.at > t) s += "advance " + std::to_string(c.at - t) + '\n';
            t = c.at;
            s += c.text + '\n';
        }
        if (m > t) s += "advance " + std::to_string(m - t) + '\n';
        return s + (withState ? "state\n" : "");
    }

    /// The drive time at simulated moment `m`: the milliseconds before it in which the demo ran
    /// (Space starts and stops it).
    [[nodiscard]] std::int64_t driveAt(std::int64_t m) const
    {
        std::int64_t drive = 0, t = 0;
        bool running = false;
        for (const Command& c : commands) {
            if (c.at > m) break;
            if (running) drive += c.at - t;
            t = c.at;
            if (c.text == "key 32") running = !running;
        }
        return drive + (running ? m - t : 0);
    }
    /// The simulated moment a host shows for drive time `d`: the first that reaches it; the end at
    /// or past the drive's whole drive time.
    [[nodiscard]] std::int64_t momentAt(std::int64_t d) const
    {
        if (d <= 0) return 0;
        if (d >= driveAt(end)) return end;
        std::int64_t lo = 0, hi = end;
        while (lo < hi) {
            const std::int64_t mid = (lo + hi) / 2;
            if (driveAt(mid) >= d) hi = mid;
            else lo = mid + 1;
        }
        return lo;
    }

    /// A random drive of about `seconds`: keys, presses on the band and pauses.
    static Drive random(unsigned seed, std::int64_t seconds)
    {
        std::mt19937 rng(seed);
        const char* choices[] = {"key 37", "key 39", "key 38", "key 40", "key 32", "key 37",
                                 "press 2 16950 300", "press 1 16950 300", "key 39", "key 65"};
        Drive d;
        d.commands.push_back({100, "key 32"});
        std::int64_t t = 100;
        while (t < seconds * 1000) {
            t += std::uniform_int_distribution<std::int64_t>(0, 2500)(rng);
            d.commands.push_back({t, choices[std::uniform_int_distribution<int>(0, 9)(rng)]});
        }
        d.end = t + 700;
        return d;
    }
};

/// A live session shown at the design size at real time `base`, its map as a front end keeps it
/// (cleared when the session resets it), its recording rewritten in place.
struct Live {
    explicit Live(std::unique_ptr<Replay> script = nullptr, const char* comment = nullptr)
    {
        if (comment) recorder.comment(comment);
        // Where a far jump is cut into frames depends on how fast the machine is; the tests of
        // slicing turn it back on.
        live.sliceJumps(false);
        live.onMapReset([this] {
            host.marks.clear();
            ++resets;
        });
        recorder.onRewrite([this](const std::string& script) {
            recording.str(script);
            recording.seekp(0, std::ios::end);
            ++rewrites;
            return true;
        });
        if (script) live.replay(std::move(script), [this](const std::string& line) { states += line + '\n'; });
        else live.record(&recorder);
        live.show(t, designInner);
    }
    /// Frames every 16 ms of real time for `ms`.
    void play(std::int64_t ms)
    {
        for (const std::int64_t until = t + ms; t < until;) {
            t = std::min(t + 16, until);
            live.frame(t);
        }
    }
    /// Frames until a jump under way has arrived: how many frames a jump takes is the wall clock's
    /// business (a slow build takes more), where it arrives is not.
    void settle()
    {
        for (int frames = 0; live.jumping() && frames < 1'000'000; ++frames) live.frame(t += 16);
    }
    /// Plays `drive` at real speed from the session's start to its end.
    void drive(const Drive& d)
    {
        for (const Drive::Command& c : d.commands) {
            play(c.at - live.simulatedPosition());
            std::istringstream words(c.text);
            std::string kind;
            int code = 0;
            float x = 0, y = 0;
            words >> kind >> code >> x >> y;
            if (kind == "key") live.key(t, std::int16_t(code));
            else live.press(t, std::int16_t(code), x, y);
        }
        play(d.end - live.simulatedPosition());
    }
    /// The state line of what the window shows: the model and every mark on its map.
    [[nodiscard]] std::string state() const
    {
        MarkLog marks;
        for (const Mark& m : host.marks) marks.add(m);
        std::ostringstream out;
        writeStateLine(out, live.form(), marks);
        return out.str();
    }

    testing::RecordingHost host;
    LiveSession live{host};
    std::ostringstream recording;
    Recorder recorder{recording};
    std::string states;
    std::int64_t t = base;
    int resets = 0;
    int rewrites = 0;
};

/// The lines of a drive's `script` that run up to simulated moment `m`, and the time to it.
std::string scriptTo(const std::string& script, std::int64_t m)
{
    std::string to;
    std::istringstream in(script);
    std::int64_t t = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("advance ", 0) == 0) {
            const std::int64_t n = std::stoll(line.substr(8));
            if (t + n > m) break;
            t += n;
        }
        to += line + '\n';
    }
    if (m > t) to += "advance " + std::to_string(m - t) + "\n";
    return to;
}

std::unique_ptr<Replay> readReplay(const std::string& script)
{
    std::istringstream in(script);
    std::string error;
    auto replay = Replay::read(in, error);
    EXPECT_TRUE(replay) << error;
    return replay;
}

}  // namespace

// N steps forward from a pause give the state of N intervals of running from that pause, also
// where the step crosses into another cell or elects another leader; each leaves the demo paused
// and the recording replays to what the window shows.
TEST(TimeControl, StepsForwardRunTheIntervalsOfRunning)
{
    // Where, driving and turning right, an interval takes the car into another cell, and where the
    // next cell elects another leader (a leader is elected only on entering a cell).
    std::string probe = "resize 17280\nkey 32\nkey 39\n";
    for (int k = 0; k < 200; ++k) probe += "advance 150\nstate\n";
    std::istringstream lines(runHeadless(probe));
    std::vector<std::string> intervals;
    for (std::string line; std::getline(lines, line);) intervals.push_back(line);
    int cellChange = -1, leaderChange = -1;
    for (int k = 1; k + 1 < int(intervals.size()); ++k) {
        const bool cell = number(intervals[k], "currentCell") != number(intervals[k + 1], "currentCell");
        const bool leader = number(intervals[k], "leaderNode") != number(intervals[k + 1], "leaderNode");
        if (cell && cellChange < 0) cellChange = k + 1;
        else if (leader && cellChange > 0 && leaderChange < 0) leaderChange = k + 1;
    }
    ASSERT_GT(cellChange, 0) << "the probe drive never changes cell";
    ASSERT_GT(leaderChange, 0) << "the probe drive never elects a second leader";

    const struct {
        const char* what;
        std::int64_t pauseAt;  ///< ms of running before the pause; -1: never started
        int steps;
        const char* changes;   ///< a field the steps must change, to show the case is what it says
    } cases[] = {
        {"steps from the start, never run", -1, 3, "intervalCount"},
        {"one step from a pause", 1500, 1, "intervalCount"},
        {"seven steps from a pause", 3000, 7, "intervalCount"},
        {"a step into another cell", cellChange * 150, 1, "currentCell"},
        {"a step electing another leader", leaderChange * 150, 1, "leaderNode"},
        {"a step off the interval's beat", 1510, 2, "intervalCount"},
    };
    for (const auto& c : cases) {
        Live l;
        std::string prefix = "resize 17280\n";
        if (c.pauseAt >= 0) {
            l.live.key(l.t, keys::space);
            l.live.key(l.t, keys::right);
            l.play(c.pauseAt);
            l.live.key(l.t, keys::space);
            prefix += "key 32\nkey 39\nadvance " + std::to_string(c.pauseAt) + "\nkey 32\n";
        }
        l.play(40);
        const std::string before = runHeadless(prefix + "state\n");
        for (int i = 0; i < c.steps; ++i) {
            l.live.stepForward(l.t);
            EXPECT_FALSE(l.live.playing()) << c.what;
            l.t += 30;  // the host's clock goes on between the key presses; the demo is held
        }
        const std::string expected =
            runHeadless(prefix + "advance 40\nkey 32\nadvance " + std::to_string(150 * c.steps) + "\nkey 32\nstate\n");
        EXPECT_TRUE(sameState(l.state(), expected)) << c.what;
        EXPECT_NE(number(before, c.changes), number(expected, c.changes)) << c.what;
        EXPECT_TRUE(sameState(runHeadless(l.recording.str() + "state\n"), expected)) << c.what;
        EXPECT_EQ(l.live.simulatedPosition(), std::max<std::int64_t>(c.pauseAt, 0) + 40 + 150 * c.steps) << c.what;
        EXPECT_EQ(l.live.position(), std::max<std::int64_t>(c.pauseAt, 0) + 150 * c.steps)
            << c.what << ": the pause is no time of the drive";
    }
}

// Any moment of a random drive, reached by seeking, stepping back, Home and End, is the state a
// fresh headless run to that moment reaches, bit for bit, with the whole map of that moment.
TEST(TimeControl, GoingBackReachesTheHeadlessStateOfThatMoment)
{
    for (unsigned seed : {1u, 7u, 42u}) {
        const Drive drive = Drive::random(seed, 40);
        Live l;
        l.drive(drive);
        ASSERT_EQ(l.live.duration(), drive.driveAt(drive.end)) << seed;
        ASSERT_LT(l.live.duration(), drive.end - 100) << seed << ": the drive pauses somewhere";
        EXPECT_TRUE(sameState(l.state(), runHeadless(drive.scriptTo(drive.end)))) << seed;
        const std::string recorded = l.recording.str();

        std::mt19937 rng(seed);
        for (int i = 0; i < 8; ++i) {
            const std::int64_t d = std::uniform_int_distribution<std::int64_t>(0, l.live.duration())(rng);
            const std::int64_t m = drive.momentAt(d);
            l.live.seek(l.t, d);
            EXPECT_FALSE(l.live.playing());
            EXPECT_EQ(l.live.position(), drive.driveAt(m));
            EXPECT_EQ(l.live.simulatedPosition(), m);
            EXPECT_TRUE(sameState(l.state(), runHeadless(drive.scriptTo(m)))) << "seed " << seed << " seek to " << m;
            l.t += 100;  // time passes on the host's clock; the demo stays at the moment
            l.play(300);
            EXPECT_EQ(l.live.simulatedPosition(), m);
            l.live.stepBack(l.t);
            const std::int64_t back = drive.momentAt(drive.driveAt(m) - 150);
            EXPECT_EQ(l.live.simulatedPosition(), back);
            EXPECT_TRUE(sameState(l.state(), runHeadless(drive.scriptTo(back)))) << "seed " << seed << " step back to " << back;
            EXPECT_EQ(l.live.intervalNumber(), number(runHeadless(drive.scriptTo(back)), "intervalCount"));
        }
        l.live.toStart(l.t);
        EXPECT_TRUE(sameState(l.state(), runHeadless(drive.scriptTo(0)))) << seed;
        l.live.toEnd(l.t);
        EXPECT_TRUE(sameState(l.state(), runHeadless(drive.scriptTo(drive.end)))) << seed;
        EXPECT_EQ(l.live.duration(), drive.driveAt(drive.end)) << "looking around changes nothing of the drive";
        EXPECT_EQ(l.recording.str(), recorded) << "looking around records nothing";
        EXPECT_GT(l.resets, 0);
    }
}

// After going back, the next command continues the drive from that moment: what came after is
// dropped, and the recording replays headless to the state the window shows, byte for byte.
TEST(TimeControl, ContinuingAfterGoingBackRecordsWhatTheWindowShows)
{
    const Drive drive = Drive::random(3, 30);
    const struct {
        const char* what;
        std::function<void(Live&)> go;
    } cases[] = {
        {"a key after a seek",
         [](Live& l) {
             l.live.seek(l.t, 12345);
             l.play(200);
             l.live.key(l.t, keys::left);
             l.play(2000);
         }},
        {"Space after stepping back",
         [](Live& l) {
             for (int i = 0; i < 12; ++i) l.live.stepBack(l.t);
             l.live.playPause(l.t);
             l.play(1500);
             l.live.key(l.t, keys::up);
             l.play(700);
         }},
        {"a step forward after Home, then a press",
         [](Live& l) {
             l.live.toStart(l.t);
             l.live.stepForward(l.t);
             l.live.stepForward(l.t);
             l.play(100);
             EXPECT_TRUE(l.live.press(l.t, buttons::right, 16950, 300));
             l.live.playPause(l.t);
             l.play(900);
         }},
        {"a resize while looking back, then Space and a key",
         [](Live& l) {
             l.live.seek(l.t, 12000);
             l.live.resize(l.t, {24000, 14000});
             l.live.seek(l.t, 5000);
             l.live.key(l.t, keys::space);
             l.play(1200);
             l.live.key(l.t, keys::right);
             l.play(500);
         }},
        {"going back twice",
         [](Live& l) {
             l.live.seek(l.t, 10000);
             l.live.key(l.t, keys::down);
             l.play(3000);
             l.live.seek(l.t, 4000);
             l.live.key(l.t, keys::right);
             l.play(3000);
         }},
    };
    for (const auto& c : cases) {
        Live l;
        l.drive(drive);
        c.go(l);
        EXPECT_GT(l.rewrites, 0) << c.what;
        EXPECT_FALSE(l.recorder.failed()) << c.what;
        EXPECT_TRUE(sameState(runHeadless(l.live.driveScript() + "state\n"), l.state())) << c.what;
        // Going back within the continued drive still reaches its headless states (in the size the
        // window has now).
        const std::string script = l.live.driveScript();
        l.live.seek(l.t, l.live.duration() / 2);
        const std::int64_t m = l.live.simulatedPosition();
        const std::string toM =
            scriptTo(script, m) + "resize " + std::to_string(int(l.live.form().scaleWidth)) + "\nstate\n";
        EXPECT_TRUE(sameState(l.state(), runHeadless(toM))) << c.what;
        // The recording, ended where the drive stands, is what the window showed there.
        l.live.toEnd(l.t);
        const std::string atEnd = l.state();
        l.live.end(l.t);
        EXPECT_TRUE(sameState(runHeadless(l.recording.str() + "state\n"), l.state())) << c.what;
        EXPECT_EQ(atEnd.substr(0, atEnd.find("\"closed\"")), l.state().substr(0, l.state().find("\"closed\""))) << c.what;
    }
}

// Without a place to rewrite the recording to, nothing more is written and the recorder says so;
// ending the demo while looking back keeps the whole drive in the recording.
TEST(TimeControl, ARecordingIsNeverLeftWrong)
{
    const Drive drive = Drive::random(5, 10);
    {
        testing::RecordingHost host;
        LiveSession live(host);
        std::ostringstream file;
        Recorder recorder(file);
        live.record(&recorder);
        live.show(0, designInner);
        live.key(100, keys::space);
        for (std::int64_t t = 116; t < 3000; t += 16) live.frame(t);
        live.key(3000, keys::left);
        const std::string before = file.str();
        live.seek(3000, 1000);
        live.key(3000, keys::right);
        EXPECT_TRUE(recorder.failed());
        live.key(3100, keys::up);
        EXPECT_EQ(file.str(), before) << "a recording that cannot be rewritten is not appended to";
    }
    {
        // The comments a recording began with stay when it is rewritten.
        Live l(nullptr, "recorded by a test");
        l.drive(drive);
        l.live.seek(l.t, 3000);
        l.live.key(l.t, keys::left);
        EXPECT_EQ(l.rewrites, 1);
        EXPECT_EQ(l.recording.str().rfind("# recorded by a test\nresize 17280\n", 0), 0u) << l.recording.str();
    }
    Live l;
    l.drive(drive);
    l.live.seek(l.t, 2000);
    l.live.end(l.t);
    EXPECT_TRUE(l.live.closed());
    EXPECT_EQ(l.rewrites, 0);
    EXPECT_EQ(l.recording.str(), drive.scriptTo(drive.end, false) + "key 27\n");
}

// The time controls reach the recording only as what they did to simulated time.
TEST(TimeControl, TimeControlsAreNeverRecordedAsKeys)
{
    Live l;
    l.live.key(l.t + 100, keys::space);
    l.t += 100;
    l.play(1000);
    l.live.slower(l.t);
    l.live.faster(l.t);
    l.live.faster(l.t);
    l.live.stepBack(l.t);
    l.live.stepBack(l.t);
    l.live.seek(l.t, 500);
    l.live.toEnd(l.t);
    EXPECT_EQ(l.live.position(), 1000) << "the drive's time: the 100 ms before Space are no part of it";
    EXPECT_EQ(l.live.simulatedPosition(), 1100);
    l.live.playPause(l.t);  // held where it ran: it runs on, no key
    EXPECT_TRUE(l.live.playing());
    EXPECT_EQ(l.live.speedPercent(), 200);
    l.play(250);  // 500 ms of simulated time at twice real time
    l.live.key(l.t, keys::left);
    l.live.stepForward(l.t);
    EXPECT_EQ(l.recording.str(),
              "resize 17280\nadvance 100\nkey 32\nadvance 1500\nkey 37\nkey 32\nkey 32\nadvance 150\nkey 32\n");
    EXPECT_EQ(l.rewrites, 0);
}

// The speeds step through their list and stay at its ends; at half speed the car covers 350 twips
// a real second, and the clock scales real time in whole milliseconds without losing any.
TEST(TimeControl, SlowMotionScalesTimeExactly)
{
    Live l;
    for (int expected : {50, 25, 25}) {
        l.live.slower(l.t);
        EXPECT_EQ(l.live.speedPercent(), expected);
    }
    for (int expected : {50, 100, 200, 400, 400}) {
        l.live.faster(l.t);
        EXPECT_EQ(l.live.speedPercent(), expected);
    }
    l.live.slower(l.t);
    l.live.slower(l.t);
    l.live.slower(l.t);
    ASSERT_EQ(l.live.speedPercent(), 50);
    l.live.key(l.t, keys::space);
    const float left = l.live.form().car.rect.left;
    l.play(4000);
    const float perSecond = (l.live.form().car.rect.left - left) / 4;
    EXPECT_NEAR(perSecond, 350, 3.5);
    EXPECT_EQ(l.live.position(), 2000);

    // A replay waiting for its next command wakes the host when that much slowed time has passed.
    testing::RecordingHost host;
    LiveSession waiting(host);
    std::istringstream in("advance 5000\nkey 32\n");
    std::string error;
    waiting.replay(Replay::read(in, error), {});
    waiting.show(500, designInner);
    waiting.slower(500);
    EXPECT_EQ(waiting.wake().realMs, 10500);
    waiting.frame(10499);
    EXPECT_FALSE(waiting.form().tmrCar.enabled);
    waiting.frame(10500);
    EXPECT_TRUE(waiting.form().tmrCar.enabled);

    const struct {
        int percent;
        std::int64_t frameMs;
        int frames;
        std::int64_t simulated;
    } cases[] = {
        {25, 3, 1000, 750}, {25, 1, 7, 1}, {50, 16, 250, 2000}, {200, 7, 3, 42},
        {400, 16, 10, 640}, {50, 300, 3, 0},  // gaps too long while running are skipped
    };
    for (const auto& c : cases) {
        RealTimeClock clock;
        clock.setPercent(c.percent);
        std::int64_t real = 5000;
        clock.simulated(real, true);
        std::int64_t sim = 0;
        for (int i = 0; i < c.frames; ++i) sim = clock.simulated(real += c.frameMs, true);
        EXPECT_EQ(sim, c.simulated) << c.percent << "% " << c.frameMs << " ms x" << c.frames;
        // The host is woken when the next whole millisecond has passed, not earlier.
        const std::int64_t wait = clock.realFor(10);
        RealTimeClock copy = clock;
        EXPECT_GE(copy.simulated(real + wait, false), sim + 10) << c.percent;
        copy = clock;
        EXPECT_LT(copy.simulated(real + wait - 1, false), sim + 10) << c.percent;
    }
}

// A replay moves only within itself: going back and forth reaches its headless states, its state
// lines are printed once each, and played to its end it has printed what zelvora-script prints.
TEST(TimeControl, AReplayMovesWithinItself)
{
    const Drive drive = Drive::random(11, 20);
    std::string script = drive.scriptTo(drive.end, false);
    script += "state\n";
    // State lines along the way too.
    std::string withStates;
    {
        std::istringstream in(script);
        int n = 0;
        for (std::string line; std::getline(in, line);) withStates += line + (++n % 5 == 0 ? "\nstate\n" : "\n");
    }
    const std::string expected = runHeadless(withStates);
    Live l(readReplay(withStates));
    EXPECT_EQ(l.live.duration(), drive.driveAt(drive.end));
    l.play(3000);
    std::mt19937 rng(11);
    const std::int64_t length = drive.driveAt(drive.end);
    for (int i = 0; i < 6; ++i) {
        const std::int64_t d = std::uniform_int_distribution<std::int64_t>(0, length)(rng);
        const std::int64_t m = drive.momentAt(d);
        l.live.seek(l.t, d);
        l.settle();
        EXPECT_TRUE(l.live.replaying());
        EXPECT_FALSE(l.live.playing());
        EXPECT_EQ(l.live.wake().kind, LiveSession::Wake::Kind::none) << "held, the replay's time stands";
        EXPECT_TRUE(sameState(l.state(), runHeadless(drive.scriptTo(m)))) << "seek to " << m;
        l.live.stepForward(l.t);
        l.settle();
        const std::int64_t next = drive.momentAt(drive.driveAt(m) + 150);
        EXPECT_TRUE(sameState(l.state(), runHeadless(drive.scriptTo(next)))) << "step after " << m;
        l.live.stepBack(l.t);
        l.settle();
        l.live.stepBack(l.t);
        l.settle();
        const std::int64_t back = drive.momentAt(drive.driveAt(next) - 300);
        EXPECT_TRUE(sameState(l.state(), runHeadless(drive.scriptTo(back)))) << "back from " << m;
        EXPECT_TRUE(expected.rfind(l.states, 0) == 0) << "the state lines so far begin what the runner prints";
    }
    l.live.key(l.t, keys::left);  // the operator's keys never reach a replay that may not be taken over
    l.live.press(l.t, buttons::right, 16950, 300);
    l.live.toStart(l.t);
    l.live.playPause(l.t);
    for (int frames = 0; frames < 100000 && l.live.replaying(); ++frames) l.play(16);
    EXPECT_TRUE(l.live.replayed());
    EXPECT_EQ(l.states, expected);
    EXPECT_EQ(l.recording.str(), "");
}

// A drive longer than its checkpoints may cover keeps every second one, and its moments are
// still the headless runner's.
TEST(TimeControl, ALongDriveThinsItsCheckpoints)
{
    Live l;
    l.live.key(l.t, keys::space);
    Drive drive;
    drive.commands.push_back({0, "key 32"});
    for (int minute = 1; minute <= 25; ++minute) {
        for (int frame = 0; frame < 300; ++frame) l.live.frame(l.t += 200);
        l.live.key(l.t, minute % 3 ? keys::left : keys::right);
        drive.commands.push_back({l.live.position(), minute % 3 ? "key 37" : "key 39"});
    }
    const std::size_t count = l.live.timeline().checkpointCount();
    EXPECT_LE(count, Timeline::maxCheckpoints);
    EXPECT_GT(count, Timeline::maxCheckpoints / 3);
    for (std::int64_t m : {std::int64_t(0), std::int64_t(61001), std::int64_t(1499999), std::int64_t(777777)}) {
        l.live.seek(l.t, m);
        EXPECT_TRUE(sameState(l.state(), runHeadless(drive.scriptTo(m)))) << m;
    }
}

// A replay of days of paused time and a long drive of direct ticks moves as quickly as a short one:
// nothing is walked through where nothing runs.
TEST(TimeControl, LongPausesCostNothing)
{
    std::string paused = "key 32\nadvance 3000\nkey 32\n";
    for (int i = 0; i < 2000; ++i) paused += "advance 2147483647\n";
    paused += "key 32\n";
    const std::string script = paused + "advance 3000\ntick system 5000\nstate\n";
    Live l(readReplay(script));
    const std::int64_t end = l.live.duration();
    EXPECT_EQ(end, 6000) << "days of pause are one point of the drive's time";
    l.live.seek(l.t, end);
    EXPECT_EQ(l.states, runHeadless("resize 17280\n" + script));
    l.live.seek(l.t, 2000);
    EXPECT_EQ(l.live.position(), 2000);
    EXPECT_EQ(l.live.simulatedPosition(), 2000);
    l.live.seek(l.t, end - 1000);
    EXPECT_EQ(l.live.simulatedPosition(), 5000 + 2000 * std::int64_t(2147483647));
    EXPECT_TRUE(sameState(l.state(), runHeadless("resize 17280\n" + paused + "advance 2000\nstate\n")));
    l.live.toStart(l.t);
    EXPECT_EQ(l.live.intervalNumber(), 0);
}

// No time action at an earlier moment changes the drive: in a live drive, a replay and a replay
// that may be taken over (a link), each action leaves the drive's script and the recording byte
// for byte as they were, and at the end of it all End shows the drive's own end.
TEST(TimeControl, LookingBackNeverChangesTheDrive)
{
    const Drive drive = Drive::random(21, 20);
    const std::string script = drive.scriptTo(drive.end, false);
    const struct {
        const char* what;
        std::function<void(Live&)> act;
    } actions[] = {
        {"a step forward", [](Live& l) { l.live.stepForward(l.t); }},
        {"a step back", [](Live& l) { l.live.stepBack(l.t); }},
        {"Home", [](Live& l) { l.live.toStart(l.t); }},
        {"End", [](Live& l) { l.live.toEnd(l.t); }},
        {"the slider", [](Live& l) { l.live.seek(l.t, l.live.duration() / 3); }},
        {"play for a while, then pause",
         [](Live& l) {
             l.live.playPause(l.t);
             l.play(900);
             l.live.playPause(l.t);
         }},
        {"Space for a while, then Space",
         [](Live& l) {
             l.live.key(l.t, keys::space);
             l.play(700);
             l.live.key(l.t, keys::space);
         }},
        {"slower and faster", [](Live& l) {
             l.live.slower(l.t);
             l.live.faster(l.t);
             l.live.faster(l.t);
         }},
        {"a zoom (a new size)", [](Live& l) { l.live.resize(l.t, {19200, 11000}); }},
        {"a zoom while playing", [](Live& l) {
             l.live.playPause(l.t);
             l.play(200);
             l.live.resize(l.t, {15000, 11000});
         }},
        {"Shift", [](Live& l) { l.live.key(l.t, 16); }},
        {"Ctrl", [](Live& l) { l.live.key(l.t, 17); }},
        {"Alt", [](Live& l) { l.live.key(l.t, 18); }},
        {"Ctrl while playing", [](Live& l) {
             l.live.playPause(l.t);
             l.play(300);
             l.live.key(l.t, 17);
         }},
        {"undo with nothing to undo", [](Live& l) { l.live.undo(l.t); }},
    };
    enum class Kind { live, replay, link };
    for (Kind kind : {Kind::live, Kind::replay, Kind::link}) {
        for (const auto& a : actions) {
            std::unique_ptr<Live> l;
            if (kind == Kind::live) {
                l = std::make_unique<Live>();
                l->drive(drive);
            } else {
                l = std::make_unique<Live>(readReplay(script));
                if (kind == Kind::link) l->live.allowTakeOver(true);
                l->play(4000);
            }
            const std::string name = std::string(kind == Kind::live ? "live: " : kind == Kind::replay ? "replay: " : "link: ") + a.what;
            const std::string before = l->live.driveScript();
            const std::string recorded = l->recording.str();
            const std::int64_t length = l->live.duration();
            l->live.seek(l->t, length / 2);
            a.act(*l);
            l->play(100);
            a.act(*l);
            EXPECT_EQ(l->live.driveScript(), before) << name;
            EXPECT_EQ(l->recording.str(), recorded) << name;
            EXPECT_EQ(l->live.duration(), length) << name;
            EXPECT_FALSE(l->live.canUndo()) << name;
            if (kind == Kind::live) {
                l->live.toEnd(l->t);
                l->live.resize(l->t, designInner);
                EXPECT_TRUE(sameState(l->state(), runHeadless(drive.scriptTo(drive.end)))) << name;
            }
        }
    }
}

// Play at an earlier moment plays the kept drive in drive time (its pauses pass at once) and, at
// its end, the live drive goes on as it was: running where it ran, taking the operator's keys
// from there.
TEST(TimeControl, PlayFromAnEarlierMomentPlaysTheKeptDrive)
{
    Drive drive;
    drive.commands = {{100, "key 32"}, {1600, "key 39"}, {2500, "key 32"}, {60000, "key 32"}, {61000, "key 38"}};
    drive.end = 62000;
    Live l;
    l.drive(drive);
    ASSERT_EQ(l.live.duration(), 4400);
    ASSERT_TRUE(l.live.playing());
    const std::string script = l.live.driveScript();
    l.live.seek(l.t, 1000);
    l.live.playPause(l.t);
    EXPECT_TRUE(l.live.playing());
    EXPECT_TRUE(l.live.behind());
    l.play(1400);
    EXPECT_EQ(l.live.position(), 2400);
    EXPECT_EQ(l.live.simulatedPosition(), 60000) << "the minute's pause passed at once";
    EXPECT_TRUE(sameState(l.state(), runHeadless(drive.scriptTo(60000))));
    l.play(2100);
    EXPECT_FALSE(l.live.behind()) << "the kept drive has ended: the live drive goes on";
    EXPECT_TRUE(l.live.playing());
    EXPECT_GT(l.live.position(), 4400);
    const std::int64_t at = l.live.simulatedPosition();
    l.live.key(l.t, keys::left);
    EXPECT_FALSE(l.live.canUndo()) << "a key at the live end takes nothing over";
    EXPECT_EQ(l.live.driveScript().rfind(script.substr(0, script.rfind("advance")), 0), 0u) << l.live.driveScript();
    Drive on = drive;
    on.commands.push_back({at, "key 37"});
    on.end = at;
    EXPECT_TRUE(sameState(l.state(), runHeadless(on.scriptTo(at))));
    EXPECT_TRUE(sameState(runHeadless(l.recording.str() + "state\n"), l.state()));
}

// A model input at an earlier moment takes over there: the rest is set aside, the status says so
// in German, the recording and the script hold the new drive; undo brings the old one back
// exactly, its state lines and recording the same bytes, until the next take-over.
TEST(TimeControl, ATakeOverIsUndone)
{
    const Drive drive = Drive::random(8, 25);
    const struct {
        const char* what;
        std::function<void(Live&)> takeOver;
    } cases[] = {
        {"an arrow", [](Live& l) { l.live.key(l.t, keys::left); }},
        {"a right press", [](Live& l) { EXPECT_TRUE(l.live.press(l.t, buttons::right, 16950, 300)); }},
        {"a click", [](Live& l) { EXPECT_TRUE(l.live.press(l.t, buttons::left, 16950, 300)); }},
        {"an arrow while playing the kept drive", [](Live& l) {
             l.live.playPause(l.t);
             l.play(500);
             l.live.key(l.t, keys::up);
         }},
    };
    for (const auto& c : cases) {
        Live l;
        l.drive(drive);
        const std::string script = l.live.driveScript();
        const std::string recorded = l.recording.str();
        const std::string atEnd = runHeadless(script + "state\n");
        l.live.seek(l.t, l.live.duration() / 2);
        const std::int64_t moment = l.live.simulatedPosition();
        const int notices = l.live.noticeCount();
        c.takeOver(l);
        const std::int64_t takenAt = l.live.simulatedPosition();
        ASSERT_TRUE(l.live.canUndo()) << c.what;
        EXPECT_NE(l.live.notice().find("Rückgängig"), std::string::npos) << c.what << ": " << l.live.notice();
        EXPECT_NE(l.live.noticeCount(), notices);
        EXPECT_GE(takenAt, moment);
        l.live.playPause(l.t);
        l.play(2000);
        l.live.key(l.t, keys::right);
        l.play(600);
        EXPECT_EQ(l.live.driveScript().substr(0, 40), script.substr(0, 40)) << c.what;
        EXPECT_TRUE(sameState(runHeadless(l.live.driveScript() + "state\n"), l.state())) << c.what;
        EXPECT_EQ(l.live.driveScript().rfind(l.recording.str(), 0), 0u) << c.what << ": the recording holds the new drive";

        l.live.undo(l.t);
        EXPECT_FALSE(l.live.canUndo()) << c.what;
        EXPECT_EQ(l.live.driveScript(), script) << c.what;
        EXPECT_EQ(l.live.simulatedPosition(), takenAt) << c.what << ": held where the take-over was";
        EXPECT_TRUE(sameState(l.state(), runHeadless(scriptTo(script, takenAt) + "state\n"))) << c.what;
        l.live.toEnd(l.t);
        EXPECT_TRUE(sameState(l.state(), atEnd)) << c.what;
        l.live.end(l.t);
        EXPECT_EQ(l.recording.str(), script + "key 27\n") << c.what << ": the recording is the old drive again";
        EXPECT_EQ(script.rfind(recorded, 0), 0u);
    }
}

// A replay that may be taken over (a page's replay or link) becomes the operator's drive at the
// moment shown, in the host's size; undo brings the rest of the replay back. Space plays and
// pauses a replay, whether or not it may be taken over.
TEST(TimeControl, AReplayIsTakenOverWhereItMayBe)
{
    const Drive drive = Drive::random(13, 15);
    const std::string script = drive.scriptTo(drive.end, false);
    {
        Live l(readReplay(script));
        l.play(1000);
        l.live.key(l.t, keys::space);
        EXPECT_FALSE(l.live.playing());
        const std::int64_t at = l.live.simulatedPosition();
        l.play(1000);
        EXPECT_EQ(l.live.simulatedPosition(), at) << "Space paused the replay";
        l.live.key(l.t, keys::space);
        EXPECT_TRUE(l.live.playing());
        l.play(500);
        EXPECT_EQ(l.live.simulatedPosition(), at + 500);
        l.live.toStart(l.t);
        l.live.key(l.t, keys::space);
        EXPECT_TRUE(l.live.playing()) << "Space plays on after Home";
        l.live.key(l.t, keys::left);
        EXPECT_TRUE(l.live.replaying()) << "the operator's keys never reach it";
    }
    Live l(readReplay(script));
    l.live.allowTakeOver(true);
    l.play(3000);
    l.live.seek(l.t, 2000);
    const std::int64_t moment = l.live.simulatedPosition();
    l.live.resize(l.t, {19200, 11000});
    l.live.key(l.t, keys::right);
    EXPECT_FALSE(l.live.replaying());
    EXPECT_TRUE(l.live.canUndo());
    EXPECT_EQ(l.live.form().scaleWidth, 19200) << "the drive goes on in the host's size";
    Drive mine;
    for (const auto& c : drive.commands)
        if (c.at <= moment) mine.commands.push_back(c);
    mine.commands.push_back({moment, "resize 19200"});
    mine.commands.push_back({moment, "key 39"});
    mine.end = moment;
    EXPECT_TRUE(sameState(l.state(), runHeadless(mine.scriptTo(moment))));
    l.live.undo(l.t);
    EXPECT_EQ(l.live.driveScript(), script);
    l.live.toEnd(l.t);
    l.live.resize(l.t, designInner);
    EXPECT_TRUE(sameState(l.state(), runHeadless(script + "state\n")));
}

// A step is one interval of drive time, whatever the pauses: after a long pause one step back
// goes back one interval, and Space, a minute's pause and Space leave no room on the axis.
TEST(TimeControl, PausesTakeNoRoom)
{
    Live l;
    l.live.key(l.t, keys::space);
    l.play(1500);
    l.live.key(l.t, keys::space);
    const std::int32_t interval = l.live.intervalNumber();
    ASSERT_EQ(interval, 10);
    l.play(60000);
    EXPECT_EQ(l.live.position(), 1500);
    EXPECT_EQ(l.live.duration(), 1500);
    l.live.stepBack(l.t);
    EXPECT_EQ(l.live.intervalNumber(), interval - 1) << "the first step back goes back an interval";
    EXPECT_EQ(l.live.position(), 1350);
    l.live.stepForward(l.t);
    EXPECT_EQ(l.live.intervalNumber(), interval);
    l.live.toEnd(l.t);
    l.live.key(l.t, keys::space);
    l.play(1500);
    EXPECT_EQ(l.live.duration(), 3000);
    EXPECT_EQ(l.live.simulatedPosition(), 63000);
    for (int i = 0; i < 10; ++i) l.live.stepBack(l.t);
    EXPECT_EQ(l.live.position(), 1500);
    EXPECT_EQ(l.live.intervalNumber(), 10);

    // A replay of the same drive: its minute of pause is a point on the bar too, and a step back
    // across it is one interval.
    Live r(readReplay("key 32\nadvance 1500\nkey 32\nadvance 60000\nkey 32\nadvance 1500\nkey 32\n"));
    EXPECT_EQ(r.live.duration(), 3000);
    r.live.toEnd(r.t);
    EXPECT_EQ(r.live.position(), 3000);
    for (int i = 0; i < 10; ++i) r.live.stepBack(r.t);
    EXPECT_EQ(r.live.position(), 1500);
    EXPECT_EQ(r.live.intervalNumber(), 10);
    r.live.stepBack(r.t);
    EXPECT_EQ(r.live.position(), 1350);
    EXPECT_EQ(r.live.intervalNumber(), 9);
}

// A recording keeps its size lines as the window had them: a zoom while looking back and then Esc
// ends the recording in the window's size; a take-over after zooming writes the drive anew with
// its first line a resize and never two resizes in a row.
TEST(TimeControl, ARecordingKeepsItsSizes)
{
    const auto noDoubleResize = [](const std::string& script) {
        std::istringstream in(script);
        std::string previous;
        for (std::string line; std::getline(in, line); previous = line)
            if (line.rfind("resize", 0) == 0 && previous.rfind("resize", 0) == 0) return false;
        return script.rfind("resize ", 0) == 0;
    };
    {
        Live l;
        l.live.key(l.t, keys::space);
        l.play(1500);
        l.live.key(l.t, keys::space);
        l.live.stepBack(l.t);
        l.live.resize(l.t, {17454.545f, 10000});
        l.live.resize(l.t, {19200, 11000});
        l.live.key(l.t, 17);
        l.live.key(l.t, keys::escape);
        const std::string r = l.recording.str();
        EXPECT_EQ(r.substr(r.size() - 20), "resize 19200\nkey 27\n") << r;
        EXPECT_EQ(number(runHeadless(r + "state\n"), "scaleWidth"), number(l.state(), "scaleWidth")) << r;
    }
    for (bool playFirst : {false, true}) {
        Live l;
        l.live.key(l.t, keys::space);
        l.play(2500);
        l.live.stepBack(l.t);
        l.live.stepBack(l.t);
        l.live.resize(l.t, {19200, 11000});
        if (playFirst) {
            l.live.playPause(l.t);
            l.play(100);
        }
        l.live.key(l.t, keys::left);
        l.play(300);
        l.live.resize(l.t, {19200, 11000});
        EXPECT_TRUE(noDoubleResize(l.recording.str())) << l.recording.str();
        EXPECT_TRUE(noDoubleResize(l.live.driveScript())) << l.live.driveScript();
        l.live.end(l.t);
        EXPECT_TRUE(sameState(runHeadless(l.recording.str() + "state\n"), l.state())) << l.recording.str();
    }
}

// End in a long replay runs in slices, a frame's share at a time, with its progress; the moment
// reached is the headless runner's; Esc stops it where it got (a moment of the drive, the demo
// still open), and so does any other input.
TEST(TimeControl, AFarJumpRunsInSlicesAndCanBeCancelled)
{
    const std::string script = "key 32\nadvance 7200000\nkey 37\nadvance 1000\nstate\n";
    {
        Live l(readReplay(script));
        l.live.sliceJumps(true);
        l.play(100);
        l.live.toEnd(l.t);
        ASSERT_TRUE(l.live.jumping()) << "two hours of driving take more than a frame";
        EXPECT_EQ(l.live.wake().kind, LiveSession::Wake::Kind::everyFrame);
        EXPECT_NE(l.live.jumpText().find("Gehe zu 120:01,0"), std::string::npos) << l.live.jumpText();
        double progress = l.live.jumpProgress();
        int frames = 0;
        while (l.live.jumping() && frames < 100000) {
            l.live.frame(l.t += 16);
            ++frames;
            EXPECT_GE(l.live.jumpProgress(), progress);
            progress = l.live.jumpProgress();
        }
        EXPECT_GT(frames, 1);
        EXPECT_FALSE(l.live.jumping());
        EXPECT_EQ(l.live.jumpText(), "");
        EXPECT_EQ(l.states, runHeadless("resize 17280\n" + script));
        EXPECT_TRUE(sameState(l.state(), runHeadless("resize 17280\n" + script)));
    }
    for (bool byEsc : {true, false}) {
        Live l(readReplay(script));
        l.live.sliceJumps(true);
        l.play(100);
        l.live.toEnd(l.t);
        ASSERT_TRUE(l.live.jumping());
        l.live.frame(l.t += 16);
        if (byEsc) l.live.key(l.t, keys::escape);
        else l.live.stepBack(l.t);
        EXPECT_FALSE(l.live.jumping());
        EXPECT_FALSE(l.live.closed()) << "Esc stops the jump and does nothing else";
        const std::int64_t at = l.live.simulatedPosition();
        EXPECT_GT(at, 100);
        EXPECT_LT(at, 7200000);
        EXPECT_TRUE(sameState(l.state(), runHeadless("resize 17280\nkey 32\nadvance " + std::to_string(at) + "\nstate\n")));
        EXPECT_EQ(l.states, "") << "no state line was reached";
    }
}

// A week left open, a lesson of driving every day and paused in between, on a fake clock: the
// marks kept for going back stay within their budget, going back stops at the horizon with a
// notice, and every moment after it is still the headless runner's, its map included (the host
// keeps its map at the horizon).
TEST(TimeControl, AWeekStaysWithinTheBudgetForGoingBack)
{
    constexpr std::size_t budget = std::size_t(2) << 20;
    Live l;
    l.live.setGoingBackBudget(budget);
    std::vector<Mark> horizonMap;
    int horizons = 0;
    l.live.onMapHorizon([&] {
        horizonMap = l.host.marks;
        ++horizons;
    });
    l.live.onMapReset([&] { l.host.marks = horizonMap; });
    std::size_t most = 0;
    for (int day = 0; day < 7; ++day) {
        l.live.key(l.t, keys::space);
        for (int minute = 0; minute < 10; ++minute) {
            for (int frame = 0; frame < 250; ++frame) {
                l.live.frame(l.t += 240);
                most = std::max(most, l.live.timeline().markBytes());
            }
            l.live.key(l.t, minute % 4 ? keys::left : keys::right);
        }
        l.live.key(l.t, keys::space);
        l.t += (24 * 60 - 10) * 60 * 1000;  // the rest of the day, paused
        l.live.frame(l.t);
    }
    EXPECT_EQ(l.live.duration(), 7 * 10 * 60 * 1000 + 0) << "the nights take no room";
    EXPECT_GT(horizons, 3);
    EXPECT_LE(most, budget + 4096 * sizeof(Mark));
    EXPECT_LE(l.live.timeline().checkpointCount(), Timeline::maxCheckpoints);
    EXPECT_NE(l.live.notice().find("Zurück geht es nun bis"), std::string::npos) << l.live.notice();

    const std::string script = l.live.driveScript();
    const std::string atEnd = l.state();
    EXPECT_TRUE(sameState(runHeadless(script + "state\n"), atEnd)) << "the drive is kept whole";
    l.live.toStart(l.t);
    const std::int64_t horizon = l.live.position();
    EXPECT_GT(horizon, l.live.duration() - 20 * 60 * 1000) << "Home goes back to the horizon, not further";
    EXPECT_LT(horizon, l.live.duration());
    l.live.seek(l.t, horizon + 30'000);
    l.settle();
    const std::int64_t m = l.live.simulatedPosition();
    EXPECT_TRUE(sameState(l.state(), runHeadless(scriptTo(script, m) + "state\n")));
    l.live.toEnd(l.t);
    l.settle();
    EXPECT_TRUE(sameState(l.state(), atEnd));
}

// The sizes a window takes before anything else happens (the bar shown at once) are one resize at
// the drive's start, in the live recording and in the drive written anew after a take-over.
TEST(TimeControl, ARewrittenDriveBeginsWithItsSize)
{
    Live l;
    l.t += 600;
    l.live.resize(l.t, {19200, 11000});
    l.live.key(l.t, keys::space);
    l.play(2000);
    l.live.key(l.t, keys::space);
    EXPECT_EQ(l.recording.str().rfind("resize 19200\nadvance 600\nkey 32\n", 0), 0u) << l.recording.str();
    EXPECT_EQ(l.live.driveScript().rfind("resize 19200\nadvance 600\nkey 32\n", 0), 0u) << l.live.driveScript();
    l.live.stepBack(l.t);
    l.live.key(l.t, keys::left);
    EXPECT_EQ(l.recording.str().rfind("resize 19200\nadvance 600\nkey 32\n", 0), 0u) << l.recording.str();
}

// The bar's clock and slider change at most once an interval while the demo plays, and show the
// exact moment when it is held; slower and faster are disabled at the ends of the speeds.
TEST(TimeControl, TheTimeBarMovesOnceAnInterval)
{
    Live l;
    l.live.key(l.t, keys::space);
    std::set<std::int64_t> shown, lengths;
    for (int frame = 0; frame < 125; ++frame) {
        l.live.frame(l.t += 16);
        const TimeBarView v = timeBarView(l.live);
        EXPECT_EQ(v.positionMs % 150, 0) << v.positionMs;
        EXPECT_LE(v.positionMs, v.durationMs);
        shown.insert(v.positionMs);
        lengths.insert(v.durationMs);
    }
    EXPECT_LE(shown.size(), std::size_t(2000 / 150 + 1));
    EXPECT_LE(lengths.size(), std::size_t(2000 / 150 + 1));
    l.live.key(l.t, keys::space);
    l.live.stepBack(l.t);
    EXPECT_EQ(timeBarView(l.live).positionMs, l.live.position()) << "held: the exact moment";
    for (int i = 0; i < 3; ++i) l.live.slower(l.t);
    EXPECT_FALSE(timeBarView(l.live).slowerEnabled);
    EXPECT_TRUE(timeBarView(l.live).fasterEnabled);
    for (int i = 0; i < 5; ++i) l.live.faster(l.t);
    EXPECT_FALSE(timeBarView(l.live).fasterEnabled);
    EXPECT_EQ(timeBarControls[0].command, "stepBack");
    EXPECT_EQ(timeBarControls[1].command, "playPause");
}

// A replay whose marks pass the budget for going back, played in real time or jumped to its end,
// forgets its far past and plays on: its state line holds every mark since the one before, as the
// script's does, and nothing stops or aborts.
TEST(TimeControl, AReplayPastTheBudgetPlaysOn)
{
    const std::string script = "key 32\nadvance 3600000\nstate\nkey 27\n";
    const std::string headless = runHeadless("resize 17280\n" + script);
    for (bool jump : {true, false}) {
        SCOPED_TRACE(jump ? "End" : "played");
        Live l(readReplay(script));
        l.live.setGoingBackBudget(std::size_t(1) << 20);
        if (jump) l.live.toEnd(l.t);
        for (int frame = 0; frame < 200000 && !l.live.closed(); ++frame) l.live.frame(l.t += jump ? 16 : 240);
        EXPECT_FALSE(l.live.replayFailed());
        EXPECT_TRUE(l.live.closed());
        EXPECT_NE(l.live.notice().find("Zurück geht es nun bis"), std::string::npos) << l.live.notice();
        EXPECT_LE(l.live.timeline().markBytes(), (std::size_t(1) << 20) + 4096 * sizeof(Mark) * 2);
        EXPECT_EQ(l.states, headless);
    }
}

}  // namespace zelvora

// SPDX-License-Identifier: MIT
// The one clock of every host, and input shown back safely in errors.
#include <gtest/gtest.h>

#include <sstream>

#include "script/printable.h"
#include "script/script_runner.h"
#include "live/real_time_clock.h"
#include "core/session.h"
#include "fixture.h"

namespace zelvora {

namespace {

/// A session whose ticks are logged as "c@T" and "s@T" (simulated ms).
struct Clocked {
    Clocked()
    {
        session.resize(layout::designInnerWidth, layout::designInnerHeight);
        session.clock.afterTick = [this] {
            session.form.damage.clear();
            const bool car = session.form.car.rect.left != lastLeft;
            lastLeft = session.form.car.rect.left;
            const bool system = session.form.intervalCount != lastIntervals;
            lastIntervals = session.form.intervalCount;
            log += (car ? "c@" : system ? "s@" : "?@") + std::to_string(session.clock.now()) + ' ';
        };
    }
    std::string take() { return std::exchange(log, {}); }
    testing::RecordingHost host;
    Session session{host};
    float lastLeft = 720;
    std::int32_t lastIntervals = 0;
    std::string log;
};

}  // namespace

// Phases count from when a timer was enabled; a tie runs the vehicle tick first; a pause forgets
// the phase, and resuming starts the periods anew; advancing far runs every owed tick in order.
TEST(Clock, RunsDueTicksInTimeOrder)
{
    struct Step {
        const char* what;
        std::int64_t enableAt;  ///< Space at this time (-1: none)
        std::int64_t advanceTo;
        const char* expected;
    };
    const Step steps[] = {
        {"nothing enabled", -1, 100, ""},
        {"periods count from the Space at 103", 103, 133, "c@113 c@123 c@133 "},
        {"a tie at 253: the vehicle first", -1, 253, "c@143 c@153 c@163 c@173 c@183 c@193 c@203 c@213 c@223 c@233 c@243 c@253 s@253 "},
        {"paused at 258 mid-period", 258, 400, ""},
        {"resumed at 405: the phase starts anew", 405, 415, "c@415 "},
        {"catching up 150 ms at once", -1, 565, "c@425 c@435 c@445 c@455 c@465 c@475 c@485 c@495 c@505 c@515 c@525 c@535 c@545 c@555 s@555 c@565 "},
    };
    Clocked c;
    for (const Step& step : steps) {
        if (step.enableAt >= 0) {
            c.session.advanceTo(step.enableAt);
            c.session.key(32);
        }
        c.session.advanceTo(step.advanceTo);
        EXPECT_EQ(c.take(), step.expected) << step.what;
        EXPECT_EQ(c.session.clock.now(), step.advanceTo);
    }
}

TEST(Clock, AfterCloseNoTickRuns)
{
    Clocked c;
    c.session.key(32);
    c.session.advanceTo(25);
    c.session.key(27);
    c.take();
    c.session.advanceTo(10000);
    EXPECT_EQ(c.take(), "");
    EXPECT_FALSE(c.session.clock.nextDue());
}

// Late frames run late, never dropped; a gap of more than 250 ms while running is skipped; a
// paused clock simply follows real time.
TEST(Clock, RealTimeSkipsLongGapsOnlyWhileRunning)
{
    struct Reading {
        std::int64_t real;
        bool running;
        std::int64_t simulated;
    };
    const Reading readings[] = {
        {5000, false, 0},  {5016, true, 16},   {5266, true, 266},  {5517, true, 266},
        {5533, true, 282}, {9000, false, 3749}, {9001, true, 3750}, {8990, true, 3750},
        {9000, true, 3760},
    };
    RealTimeClock clock;
    for (const Reading& r : readings) EXPECT_EQ(clock.simulated(r.real, r.running), r.simulated) << r.real;
}

// Control bytes, DEL, C1 controls and broken UTF-8 come out escaped; valid text stays; a long
// word is cut.
TEST(Printable, EscapesWhatATerminalWouldActOn)
{
    const struct {
        std::string in, out;
    } cases[] = {
        {std::string("\0\1\2", 3), "\\x00\\x01\\x02"},
        {"\x1b[31mred", "\\x1b[31mred"},
        {"tab\there\x7f", "tab\\x09here\\x7f"},
        {"Zähler \xe2\x82\xac", "Zähler \xe2\x82\xac"},
        {"\xc2\x9b" "2J", "\\xc2\\x9b2J"},
        {"\xff\xc3", "\\xff\\xc3"},
        {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},     // overlong
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},     // a surrogate
        {std::string(50, 'a'), std::string(40, 'a') + "..."},
    };
    for (const auto& c : cases) EXPECT_EQ(printable(c.in), c.out) << c.out;
}

TEST(Script, ErrorsShowBadBytesEscaped)
{
    const char script[] = "\1\2\x7f\n\x1b]0;title\x07\n";
    std::istringstream in(std::string(script, sizeof script - 1));
    std::ostringstream out, err;
    ScriptRunner runner(out, err);
    EXPECT_EQ(runner.run(in), 1);
    EXPECT_EQ(err.str(), "line 1: unknown command '\\x01\\x02\\x7f'\nline 2: unknown command '\\x1b]0;title\\x07'\n");
}

// A budget of simulated time cuts a long advance or tick short, so a fuzzed input stays fast.
TEST(Script, TimeBudgetCutsLongRuns)
{
    std::istringstream in("key 32\nadvance 2147483647\ntick car 2147483647\nstate\n");
    std::ostringstream out, err;
    ScriptRunner runner(out, err);
    runner.limitSimulatedTime(1000);
    EXPECT_EQ(runner.run(in), 0);
    EXPECT_EQ(runner.form().intervalCount, 6);
    EXPECT_NE(out.str().find("\"car\":{\"left\":1420,"), std::string::npos) << out.str().substr(0, 200);
}

}  // namespace zelvora

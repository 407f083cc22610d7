// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sstream>

#include "script/script_runner.h"

namespace zelvora {

namespace {
struct ScriptRun {
    explicit ScriptRun(const std::string& script)
    {
        ScriptRunner runner(out, err);
        std::istringstream in(script);
        status = runner.run(in);
        std::string l;
        std::istringstream lines(out.str());
        while (std::getline(lines, l)) states.push_back(l);
    }
    std::ostringstream out, err;
    int status = -1;
    std::vector<std::string> states;
};
bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }
std::size_t count(const std::string& s, const std::string& part)
{
    std::size_t n = 0;
    for (auto p = s.find(part); p != std::string::npos; p = s.find(part, p + 1)) ++n;
    return n;
}
}  // namespace

// Space, then 150 ms: fifteen vehicle ticks, then the first interval, in that order.
TEST(Script, FirstIntervalOfARun)
{
    ScriptRun r("key 32\nadvance 150\nstate\n");
    ASSERT_EQ(r.status, 0) << r.err.str();
    ASSERT_EQ(r.states.size(), 1u);
    const std::string& s = r.states[0];
    EXPECT_TRUE(has(s, "\"car\":{\"left\":825,\"top\":720}")) << s;
    EXPECT_TRUE(has(s, "\"intervalCount\":1,")) << s;
    EXPECT_TRUE(has(s, "\"lblInternal\":[\"0\",\"9\"]")) << s;
    EXPECT_EQ(count(s, "\"type\":\"point\""), 15u);
    EXPECT_EQ(count(s, "\"color\":8421504"), 15u);
    EXPECT_EQ(count(s, "\"type\":\"line\""), 1u);
    EXPECT_TRUE(has(s, "{\"type\":\"line\",\"x1\":182.5,\"y1\":202.5,\"x2\":422.5,\"y2\":162.5,\"color\":8388608}]"));
    // The line comes after the fifteenth point: the vehicle tick runs first at 150 ms.
    EXPECT_LT(s.rfind("\"type\":\"point\""), s.find("\"type\":\"line\""));
    EXPECT_TRUE(has(s, "\"timers\":{\"tmrCar\":true,\"tmrSystem\":true}"));
    EXPECT_TRUE(has(s, "\"carRadians\":0,"));
}

// The state line before anything happens: every key, with the start values.
TEST(Script, StartStateHasEveryKey)
{
    ScriptRun r("state\nstate\n");
    ASSERT_EQ(r.states.size(), 2u);
    const std::string& s = r.states[0];
    for (const char* key : {"\"carAngle\":0", "\"carRadians\":0", "\"carDirection\":1", "\"currentCell\":-1",
                            "\"leaderNode\":0", "\"lastNearest\":0", "\"intervalCount\":0",
                            "\"car\":{\"left\":720,\"top\":720}",
                            "\"timers\":{\"tmrCar\":false,\"tmrSystem\":false}", "\"cellsVisible\":[false,",
                            "\"cellBackColor\":[16777215,", "\"nodeFillColor\":[16777215,",
                            "\"lblIntervals\":\"0\"", "\"background\":{\"width\":17280}",
                            "\"lblTitle\":{\"left\":15005,\"width\":1875}", "\"imgLogo\":{\"left\":13480,\"width\":1425}",
                            "\"closed\":false", "\"marks\":[]"})
        EXPECT_TRUE(has(s, key)) << key << " in " << s;
    EXPECT_EQ(count(s, "16777215"), 9u + 81u);
}

// Floats are written as the shortest text that reads back to the same single-precision value.
TEST(Script, FloatsAreShortestSingle)
{
    ScriptRun r("tick car\nkey 37\nkey 37\nkey 37\ntick car\nstate\n");
    const std::string& s = r.states[0];
    EXPECT_TRUE(has(s, "\"x\":449.83334,\"y\":332.5")) << s;
    EXPECT_TRUE(has(s, "\"car\":{\"left\":727.00555,\"top\":713}")) << s;
    EXPECT_TRUE(has(s, "\"carRadians\":1.5700000000000003,")) << s;
}

// A timer's period counts from when it was last enabled; a disabled timer does not fire.
TEST(Script, TimersCountFromWhenEnabled)
{
    ScriptRun r("advance 7\nkey 32\nadvance 9\nstate\nadvance 1\nstate\nkey 32\nadvance 1000\nkey 32\nadvance 149\nstate\nadvance 1\nstate\n");
    ASSERT_EQ(r.states.size(), 4u);
    EXPECT_EQ(count(r.states[0], "\"type\":\"point\""), 0u);
    EXPECT_EQ(count(r.states[1], "\"type\":\"point\""), 1u);
    EXPECT_EQ(count(r.states[2], "\"type\":\"point\""), 14u);
    EXPECT_TRUE(has(r.states[2], "\"intervalCount\":0,"));
    EXPECT_TRUE(has(r.states[3], "\"intervalCount\":1,"));
}

// A press reaches the window only on its own surface; a left press there is also a click.
TEST(Script, PressesOnTheSurfaceOnly)
{
    ScriptRun r("tick car\npress 2 5000 5000\nstate\npress 2 16000 11000\nstate\npress 1 5000 5000\nstate\npress 1 16950 300\nstate\n");
    ASSERT_EQ(r.states.size(), 4u);
    EXPECT_TRUE(has(r.states[0], "\"car\":{\"left\":727,"));
    EXPECT_TRUE(has(r.states[1], "\"car\":{\"left\":20,\"top\":20}"));
    EXPECT_TRUE(has(r.states[2], "\"cellsVisible\":[false,"));
    EXPECT_TRUE(has(r.states[3], "\"cellsVisible\":[true,true,true,true,true,true,true,true,true]"));
}

// After Esc nothing runs any more, but state still prints, with the marks not yet printed.
TEST(Script, NothingRunsAfterClose)
{
    ScriptRun r("key 32\nadvance 20\nkey 27\nadvance 1000\ntick system\nresize 100\nstate\n");
    ASSERT_EQ(r.states.size(), 1u);
    const std::string& s = r.states[0];
    EXPECT_TRUE(has(s, "\"closed\":true"));
    EXPECT_TRUE(has(s, "\"intervalCount\":0,"));
    EXPECT_EQ(count(s, "\"type\":\"point\""), 2u);
    EXPECT_TRUE(has(s, "\"background\":{\"width\":17280}"));
}

// Hours of simulated driving: the marks pass through a temporary file and come out whole, in order.
TEST(Script, LongAdvanceKeepsEveryMarkInOrder)
{
    ScriptRun r("key 32\nadvance 3000000\nstate\nadvance 150\nstate\n");
    ASSERT_EQ(r.states.size(), 2u);
    const std::string& s = r.states[0];
    EXPECT_EQ(count(s, "\"type\":\"point\""), 300000u);
    EXPECT_EQ(count(s, "\"type\":\"line\""), 20000u);
    EXPECT_EQ(count(s, "},{"), 319999u);
    EXPECT_TRUE(has(s, "\"marks\":[{\"type\":\"point\",\"x\":449.83334,"));
    EXPECT_EQ(s.substr(s.size() - 3), "}]}");
    EXPECT_EQ(count(r.states[1], "\"type\":\"point\""), 15u);
}

TEST(Script, ResizeRunsTheResizeHandler)
{
    ScriptRun r("resize 10000\nstate\n");
    EXPECT_TRUE(has(r.states[0], "\"lblTitle\":{\"left\":7725,"));
    EXPECT_TRUE(has(r.states[0], "\"imgLogo\":{\"left\":6200,"));
}

// A bad line is reported with its number and runs nothing; the rest still runs; exit status 1.
TEST(Script, ErrorsAreReportedAndSkipped)
{
    ScriptRun r("# a comment\n\nkey\nkey 40000\nkey x\nfly 3\ntick car -1\ntick boat\nadvance 2147483648\n"
          "press 1 nan 5\nresize 1e39\nstate extra\nkey 40 # backward\ntick car 2\nstate\nkey +-3\nkey +38\n");
    EXPECT_EQ(r.status, 1);
    const std::string e = r.err.str();
    for (int line : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) EXPECT_TRUE(has(e, "line " + std::to_string(line) + ": ")) << line << e;
    EXPECT_FALSE(has(e, "line 1:"));
    EXPECT_FALSE(has(e, "line 13:"));
    EXPECT_TRUE(has(e, "line 16: "));
    EXPECT_FALSE(has(e, "line 17:"));
    ASSERT_EQ(r.states.size(), 1u);
    EXPECT_TRUE(has(r.states[0], "\"car\":{\"left\":706,"));
}

}  // namespace zelvora

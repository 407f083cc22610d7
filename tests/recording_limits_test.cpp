// SPDX-License-Identifier: MIT
// A recording stays within what every host plays: it says so as it nears the limits, and ends
// cleanly at them; the largest one a drive makes plays in the window's replay and in the page's.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/key_codes.h"
#include "fixture.h"
#include "live/live_session.h"
#include "script/recorder.h"
#include "script/replay.h"
#include "script/script_runner.h"
#include "web/recording_reader.h"

namespace zelvora {

namespace {

/// A held arrow key, some thirty times a second, from `from` on until the recorder is full or
/// `keys` keys are pressed; then Esc. Answers the time of the Esc.
std::int64_t holdRight(Recorder& recorder, std::int64_t from, std::int64_t keys)
{
    std::int64_t t = from;
    for (std::int64_t i = 0; i < keys && !recorder.full(); ++i) recorder.key(t += 33, 39);
    recorder.key(t += 500, 27);
    return t;
}

}  // namespace

// Nine tenths are told once, the end once; the recording holds no more than the limits let a
// replay keep, and ends with the closing Esc. A drive written anew (after going back) counts
// again from what it then holds.
TEST(RecordingLimits, EndsCleanlyAtTheLimits)
{
    for (const auto& [bytes, commands] : {std::pair<std::int64_t, std::size_t>{100000, 50}, {2000, 100000}}) {
        std::ostringstream out;
        Recorder recorder(out);
        std::vector<RecordingNotice> notices;
        recorder.bound([&](const RecordingNotice& n) { notices.push_back(n); }, bytes, commands);
        recorder.comment("recorded by a test");
        recorder.resize(0, 17280);
        holdRight(recorder, 0, 100000);
        ASSERT_EQ(notices.size(), 2u) << bytes;
        EXPECT_FALSE(notices[0].full);
        EXPECT_TRUE(notices[1].full);
        EXPECT_NE(notices[1].text.find("Die Aufzeichnung ist voll"), std::string::npos);
        const std::string text = out.str();
        EXPECT_LE(std::int64_t(text.size()), bytes);
        EXPECT_EQ(text.substr(text.size() - 7), "key 27\n");

        ReplayBuilder builder(commands);
        std::istringstream lines(text);
        std::int64_t number = 0;
        for (std::string line; std::getline(lines, line);) EXPECT_TRUE(builder.add(++number, line)) << number;
        EXPECT_FALSE(builder.failed()) << builder.error().message;
        EXPECT_GE(builder.take()->size() * 10, commands < 1000 ? commands * 9 : 0) << "it ends near the limit";
    }

    std::ostringstream out;
    Recorder recorder(out);
    int told = 0;
    recorder.bound([&](const RecordingNotice&) { ++told; }, 100000, 50);
    recorder.onRewrite([&](const std::string& script) {
        out.str(script);
        out.seekp(0, std::ios::end);
        return true;
    });
    holdRight(recorder, 0, 100);
    EXPECT_TRUE(recorder.full());
    recorder.rewrite("resize 17280\nadvance 33\nkey 39\n", 33);
    EXPECT_FALSE(recorder.full()) << "gone back to the start, the recording has room again";
    recorder.key(66, 39);
    EXPECT_EQ(out.str(), "resize 17280\nadvance 33\nkey 39\nadvance 33\nkey 39\n");

    // A drive that went on past a full recording, written anew from a moment after its end: it
    // is written as far as the limits let it, and the recording is full again.
    std::string longer = "resize 17280\n";
    for (int i = 0; i < 100; ++i) longer += "advance 33\nkey 39\n";
    told = 0;
    recorder.rewrite(longer, 3300);
    EXPECT_TRUE(recorder.full());
    EXPECT_EQ(told, 1);
    ReplayBuilder builder(50);
    std::istringstream lines(out.str());
    std::int64_t number = 0;
    for (std::string line; std::getline(lines, line);) EXPECT_TRUE(builder.add(++number, line)) << number;
    EXPECT_EQ(builder.take()->size(), 49u) << "room is kept for the closing Esc";
    recorder.key(4000, 27);
    EXPECT_EQ(out.str().substr(out.str().size() - 7), "key 27\n");
}

// The largest recording a drive makes within the real limits (a held key until the recorder is
// full) is played by the window's replay and read by the page's reader, in pieces, to the same
// commands.
TEST(RecordingLimits, TheLargestRecordingPlaysInEveryHost)
{
    std::ostringstream out;
    Recorder recorder(out);
    int told = 0;
    recorder.bound([&](const RecordingNotice&) { ++told; });
    recorder.resize(0, 17280);
    holdRight(recorder, 0, std::int64_t(scriptLimits::replayCommands) * 2);
    EXPECT_TRUE(recorder.full());
    EXPECT_EQ(told, 2);
    const std::string text = out.str();

    std::istringstream in(text);
    ScriptError error;
    const auto window = Replay::read(in, error);
    ASSERT_TRUE(window) << error.message;
    EXPECT_GE(window->size(), scriptLimits::replayCommands - 2);

    RecordingReader page;
    page.expect(std::int64_t(text.size()));  // as the page knows its file's size
    for (std::size_t at = 0; at < text.size(); at += 256 * 1024) page.feed(std::string_view(text).substr(at, 256 * 1024));
    page.finish();
    ASSERT_FALSE(page.failed()) << page.error().message;
    EXPECT_EQ(page.take()->size(), window->size());
}

// The largest recording a live drive makes, set up as the page sets its session up (far jumps
// whole, the recorder bound to the replay's limits) on a fake clock: the demo running for an hour,
// then paused, and a key held for a day and a half, until the recording is full. The drive goes
// on, unrecorded, and ends with Esc. Both hosts' readers take the recording whole, and a replay of
// it in either host's set-up plays to its end in the state zelvora-script reaches.
TEST(RecordingLimits, TheLargestLiveRecordingPlaysToItsEndInEveryHost)
{
    std::ostringstream out;
    Recorder recorder(out);
    std::vector<RecordingNotice> notices;
    recorder.bound([&](const RecordingNotice& n) { notices.push_back(n); });
    recorder.comment("recorded by a test");
    testing::RecordingHost host;
    LiveSession live(host);
    live.sliceJumps(false);
    live.onMapReset([&] { host.marks.clear(); });
    live.record(&recorder);
    std::int64_t t = 1000;
    live.show(t, {layout::designInnerWidth, layout::designInnerHeight});
    live.key(t, keys::space);
    while (!recorder.full()) {
        live.frame(t += 33);
        if (t == 1000 + 33 * 109091) live.key(t, keys::space);  // an hour
        live.key(t, std::int16_t(t / 3000 % 2 ? 37 : 39));
        host.marks.clear();  // the host's map is a picture, not a list
    }
    live.frame(t += 60'000);
    live.key(t, keys::escape);
    recorder.flush();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_TRUE(notices[1].full);
    const std::string text = out.str();
    ASSERT_EQ(text.substr(text.size() - 7), "key 27\n");

    std::istringstream in(text);
    ScriptError error;
    auto window = Replay::read(in, error);
    ASSERT_TRUE(window) << error.message;
    EXPECT_GE(window->size(), scriptLimits::replayCommands - 2);
    RecordingReader page;
    for (std::size_t at = 0; at < text.size(); at += 256 * 1024) page.feed(std::string_view(text).substr(at, 256 * 1024));
    page.finish();
    ASSERT_FALSE(page.failed()) << page.error().message;
    EXPECT_EQ(page.take()->size(), window->size());

    std::istringstream headlessIn(text);
    std::ostringstream headlessOut, headlessErr;
    ScriptRunner runner(headlessOut, headlessErr);
    ASSERT_EQ(runner.run(headlessIn), 0) << headlessErr.str();
    for (bool inPage : {true, false}) {
        SCOPED_TRACE(inPage ? "the page" : "the window");
        std::istringstream again(text);
        testing::RecordingHost replayHost;
        LiveSession replay(replayHost);
        replay.sliceJumps(!inPage);
        replay.onMapReset([&] { replayHost.marks.clear(); });
        replay.replay(Replay::read(again, error), {});
        replay.show(1000, {layout::designInnerWidth, layout::designInnerHeight});
        replay.toEnd(1016);
        for (std::int64_t at = 1032; replay.replaying() && !replay.replayFailed() && at < 100'000'000; at += 16) {
            replay.frame(at);
            replayHost.marks.clear();
        }
        EXPECT_FALSE(replay.replayFailed());
        EXPECT_TRUE(replay.closed());
        EXPECT_LE(replay.timeline().markBytes(), Timeline::defaultMarkBudget + 2 * 4096 * sizeof(Mark));
        EXPECT_EQ(replay.form().car.rect, runner.form().car.rect);
        EXPECT_EQ(replay.form().intervalCount, runner.form().intervalCount);
        EXPECT_EQ(replay.form().lblBase[0].caption, runner.form().lblBase[0].caption);
    }
}

}  // namespace zelvora

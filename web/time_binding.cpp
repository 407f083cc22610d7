// SPDX-License-Identifier: MIT
// The page's time controls in the core: play and pause, a step of one interval either way, slower
// and faster, any moment of the drive, and what the time bar shows, all on the live session the
// page binding keeps. Like the binding's other calls they take the page's monotonic time in whole
// milliseconds; times and lengths cross to JavaScript as doubles (exact up to 2^53 ms).

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "live/live_session.h"
#include "live/time_bar_view.h"

namespace zelvora {
/// The page binding's live session (a new one at every start and replay).
LiveSession& pageLive();
}  // namespace zelvora

// clang-format off
EM_JS(void, zvMapReset, (), { Module.zvPage.mapReset(); });
// clang-format on

namespace {

/// A time from the page as the session's whole milliseconds: what is not a number counts as 0,
/// and nothing is cast from outside the range a double holds exactly.
std::int64_t wholeMs(double ms)
{
    constexpr double largest = 9007199254740992.0;  // 2^53
    if (!(ms > 0)) return 0;
    return std::int64_t(std::floor(std::fmin(ms, largest)));
}

zelvora::LiveSession& live() { return zelvora::pageLive(); }

}  // namespace

namespace zelvora {

/// Where going back or forth replaced the model's state, `forgetMarks` drops what the binding
/// keeps of the marks drawn so far and the page clears its map; the marks up to that moment are
/// drawn again right after. The binding calls this for every new live session.
void watchTimeJumps(LiveSession& session, std::function<void()> forgetMarks)
{
    // The page wakes at the model's steps, not every frame: a far jump runs whole, as before.
    session.sliceJumps(false);
    session.onMapReset([forget = std::move(forgetMarks)] {
        if (forget) forget();
        zvMapReset();
    });
}

}  // namespace zelvora

extern "C" {

/// How fast simulated time follows real time, in percent: 25, 50, 100, 200 or 400.
EMSCRIPTEN_KEEPALIVE int zvSpeedPercent() { return live().speedPercent(); }
EMSCRIPTEN_KEEPALIVE void zvSlower(double realMs) { live().slower(wholeMs(realMs)); }
EMSCRIPTEN_KEEPALIVE void zvFaster(double realMs) { live().faster(wholeMs(realMs)); }

/// Play or pause (in a live drive what Space does; in a replay its own time).
EMSCRIPTEN_KEEPALIVE void zvPlayPause(double realMs) { live().playPause(wholeMs(realMs)); }
EMSCRIPTEN_KEEPALIVE int zvPlaying() { return live().playing() ? 1 : 0; }

/// One interval forward or back; either leaves the demo paused.
EMSCRIPTEN_KEEPALIVE void zvStepForward(double realMs) { live().stepForward(wholeMs(realMs)); }
EMSCRIPTEN_KEEPALIVE void zvStepBack(double realMs) { live().stepBack(wholeMs(realMs)); }

/// Any moment of the drive, in drive ms from its start (the session clamps it to the drive).
EMSCRIPTEN_KEEPALIVE void zvSeek(double realMs, double simulatedMs)
{
    live().seek(wholeMs(realMs), wholeMs(simulatedMs));
}
EMSCRIPTEN_KEEPALIVE void zvToStart(double realMs) { live().toStart(wholeMs(realMs)); }
EMSCRIPTEN_KEEPALIVE void zvToEnd(double realMs) { live().toEnd(wholeMs(realMs)); }

/// The drive time shown and the drive's length, in drive ms from its start (pauses take none).
EMSCRIPTEN_KEEPALIVE double zvPosition() { return double(live().position()); }
EMSCRIPTEN_KEEPALIVE double zvDuration() { return double(live().duration()); }
EMSCRIPTEN_KEEPALIVE int zvIntervalNumber() { return int(live().intervalNumber()); }
/// What the bar's clock and slider show (see timeBarView: once an interval while playing).
EMSCRIPTEN_KEEPALIVE double zvShownPosition() { return double(zelvora::timeBarView(live()).positionMs); }
EMSCRIPTEN_KEEPALIVE double zvShownDuration() { return double(zelvora::timeBarView(live()).durationMs); }

/// Undo of the last take-over (Ctrl+Z, Rückgängig); whether there is one to undo.
EMSCRIPTEN_KEEPALIVE void zvUndo(double realMs) { live().undo(wholeMs(realMs)); }
EMSCRIPTEN_KEEPALIVE int zvCanUndo() { return live().canUndo() ? 1 : 0; }
/// What the last take-over or undo did, in German, and a count that moves on with each.
EMSCRIPTEN_KEEPALIVE int zvNoticeCount() { return live().noticeCount(); }
EMSCRIPTEN_KEEPALIVE const char* zvNotice() { return live().notice().c_str(); }
EMSCRIPTEN_KEEPALIVE int zvJumping() { return live().jumping() ? 1 : 0; }
/// While a far jump runs in slices: where to and how far it got, in German ("" else). Valid until
/// the next call.
EMSCRIPTEN_KEEPALIVE const char* zvJumpText()
{
    static std::string text;
    text = live().jumpText();
    return text.c_str();
}

/// Every interval's figures as CSV for a German spreadsheet (UTF-8 with a byte-order mark, a German
/// header, semicolons, decimal commas, one row per interval). Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* zvIntervalCsv()
{
    static std::string text;
    text = live().intervalCsv();
    return text.c_str();
}

/// The drive as it stands now, as a script (what a link holds). Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* zvDriveScript()
{
    static std::string text;
    text = live().driveScript();
    return text.c_str();
}

/// Why the drive gives no link or no figures any more, in the language shown; "" while it does.
EMSCRIPTEN_KEEPALIVE const char* zvLinkRefused()
{
    static std::string text;
    text = live().linkRefused();
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* zvFiguresRefused()
{
    static std::string text;
    text = live().figuresRefused();
    return text.c_str();
}

}  // extern "C"

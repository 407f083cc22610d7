// SPDX-License-Identifier: MIT
#include "live/time_bar_view.h"

#include <algorithm>

#include "core/run_cycle.h"
#include "live/live_session.h"
#include "live/real_time_clock.h"

namespace zelvora {

TimeBarView timeBarView(const LiveSession& live)
{
    TimeBarView v;
    v.playing = live.playing();
    v.speedPercent = live.speedPercent();
    v.slowerEnabled = v.speedPercent > RealTimeClock::speeds.front();
    v.fasterEnabled = v.speedPercent < RealTimeClock::speeds.back();
    const std::int64_t position = live.position(), duration = live.duration();
    // Playing, once an interval: the clock and the slider change no more often than the figures.
    const auto beat = [&](std::int64_t ms) { return v.playing ? ms - ms % clock::systemPeriodMs : ms; };
    v.positionMs = beat(position);
    v.durationMs = std::max(beat(duration), v.positionMs);
    v.interval = live.intervalNumber();
    v.canUndo = live.canUndo();
    return v;
}

}  // namespace zelvora

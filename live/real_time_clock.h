// SPDX-License-Identifier: MIT
#pragma once

// The simulated time of a host's monotonic clock. A late frame runs the ticks it owes, but a long
// gap while running (a suspended laptop, a debugger, a stalled display server) is skipped as if
// the simulation had been paused, so the car never leaps across the field.

#include <cstdint>
#include <optional>

namespace zelvora {

class RealTimeClock {
public:
    static constexpr std::int64_t maxGapMs = 250;

    /// The simulated milliseconds for a reading of the host's monotonic clock. `running`: whether a
    /// timer was enabled during the time since the previous reading. Never goes backwards.
    std::int64_t simulated(std::int64_t realMs, bool running)
    {
        if (!lastReal_) {
            offset_ = realMs;
        } else {
            const std::int64_t gap = realMs - *lastReal_;
            if (gap < 0) offset_ += gap;  // a clock that stepped back: no time passes
            else if (running && gap > maxGapMs) offset_ += gap;
        }
        lastReal_ = realMs;
        return realMs - offset_;
    }

private:
    std::optional<std::int64_t> lastReal_;
    std::int64_t offset_ = 0;
};

}  // namespace zelvora

// SPDX-License-Identifier: MIT
#pragma once

// The simulated time of a host's monotonic clock. A late frame runs the ticks it owes, but a long
// gap while running (a suspended laptop, a debugger, a stalled display server) is skipped as if
// the simulation had been paused, so the car never leaps across the field. Simulated time may
// follow real time slower or faster (slow motion): it then passes in whole simulated milliseconds,
// the fraction left over carried to the next reading, so that no time is lost or gained.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace zelvora {

class RealTimeClock {
public:
    static constexpr std::int64_t maxGapMs = 250;  ///< of real time
    /// The speeds a host offers, in percent of real time.
    static constexpr std::array<int, 5> speeds{25, 50, 100, 200, 400};

    /// The simulated milliseconds for a reading of the host's monotonic clock. `running`: whether a
    /// timer was enabled during the time since the previous reading. Never goes backwards.
    std::int64_t simulated(std::int64_t realMs, bool running)
    {
        if (lastReal_) {
            // A clock that stepped back lets no time pass, nor does a long gap while running.
            const std::int64_t gap = realMs - *lastReal_;
            if (gap > 0 && !(running && gap > maxGapMs)) {
                constexpr std::int64_t longest = std::int64_t(1) << 52;  // no overflow at 400 percent
                const std::int64_t scaled = std::min(gap, longest) * percent_ + remainder_;
                simulated_ += scaled / 100;
                remainder_ = scaled % 100;
            }
        }
        lastReal_ = realMs;
        return simulated_;
    }

    /// From the reading `realMs` on, simulated time goes on from `simulatedMs` (the host went back
    /// or forth in time, or holds it).
    void set(std::int64_t realMs, std::int64_t simulatedMs)
    {
        lastReal_ = realMs;
        simulated_ = simulatedMs;
        remainder_ = 0;
    }

    [[nodiscard]] int percent() const { return percent_; }
    /// One of `speeds`; the time read before the change passed at the old speed.
    void setPercent(int percent) { percent_ = std::clamp(percent, speeds.front(), speeds.back()); }

    /// The real milliseconds after the last reading at which `simulatedMs` more will have passed.
    [[nodiscard]] std::int64_t realFor(std::int64_t simulatedMs) const
    {
        if (simulatedMs <= 0) return 0;
        const std::int64_t wanted = simulatedMs * 100 - remainder_;
        return (wanted + percent_ - 1) / percent_;
    }

private:
    std::optional<std::int64_t> lastReal_;
    std::int64_t simulated_ = 0;
    std::int64_t remainder_ = 0;  ///< hundredths of a simulated millisecond not yet passed
    int percent_ = 100;
};

}  // namespace zelvora

// SPDX-License-Identifier: MIT
#pragma once

// Drive time: the time in which the model's timers run. A pause, however long, is one point of it,
// so that the time bar's axis, its clock and its steps count only what the car did. Both timers
// are switched together by Space alone (and stop for good when the window closes), so the drive's
// commands tell where it ran; the ticks inside a run need not be looked at.

#include <cstdint>
#include <string>
#include <vector>

#include "live/timeline.h"

namespace zelvora {

/// A time of the drive as every host writes it: minutes, seconds and tenths with a German decimal
/// comma, "1:05,3" (tenths cut, not rounded, so that the clock never shows a moment not yet reached).
[[nodiscard]] std::string driveTimeText(std::int64_t ms);

class DriveTime {
public:
    /// The drive begins at simulated `start`, paused (or running), at drive time `drive`, and holds
    /// `commands` (in time order).
    void rebuild(std::int64_t start, const std::vector<DriveCommand>& commands, bool running = false,
                 std::int64_t drive = 0);
    /// A command after all the others.
    void add(const DriveCommand& command);

    /// The drive time at simulated time `sim` (from the drive's start).
    [[nodiscard]] std::int64_t at(std::int64_t sim) const;
    /// The first simulated moment at which the drive time reaches `drive` (a pause that begins
    /// there: its beginning). Past the drive's last run, where it stopped.
    [[nodiscard]] std::int64_t earliest(std::int64_t drive) const;
    /// The last simulated moment whose drive time is at most `drive` (a pause there: its end).
    /// Where the drive ends paused at that drive time, `unbounded`.
    [[nodiscard]] std::int64_t latest(std::int64_t drive) const;
    static constexpr std::int64_t unbounded = INT64_MAX;

    /// Whether the timers run after every command up to and including `sim`.
    [[nodiscard]] bool runningAt(std::int64_t sim) const;

private:
    struct Switch {
        std::int64_t sim;    ///< from this simulated moment on
        std::int64_t drive;  ///< the drive time there
        bool running;
    };
    /// The last switch at or before `sim`.
    [[nodiscard]] const Switch& before(std::int64_t sim) const;

    std::vector<Switch> switches_;
    bool closed_ = false;
};

}  // namespace zelvora

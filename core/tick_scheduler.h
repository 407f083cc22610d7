// SPDX-License-Identifier: MIT
#pragma once

// When the window's two timers fire, in simulated milliseconds. The window, the headless runner
// and the browser page all let time pass through this one scheduler, so a drive replays exactly.

#include <cstdint>
#include <functional>
#include <optional>

namespace zelvora {

struct FrmMain;

class TickScheduler {
public:
    explicit TickScheduler(FrmMain& form) : form_(form) {}

    [[nodiscard]] std::int64_t now() const { return now_; }
    /// After any handler: a timer whose flag has just been switched on starts its period from now
    /// (it first fires one period later); one switched off forgets its phase.
    void followTimers();
    /// Runs every tick due up to `time`, in time order, the vehicle tick first when both fall due
    /// in the same millisecond; then the clock stands at `time`. No tick runs once the window has
    /// closed. A time before now() runs nothing.
    void advanceTo(std::int64_t time);
    /// The simulated time of the next tick, if a timer is enabled.
    [[nodiscard]] std::optional<std::int64_t> nextDue() const;
    [[nodiscard]] bool anyEnabled() const { return carDue_.has_value() || systemDue_.has_value(); }

    /// Where the scheduler stands: the time and when each timer fires next. A copy of the window
    /// model with these is the whole simulation at that moment.
    struct Phases {
        std::int64_t now = 0;
        std::optional<std::int64_t> carDue;
        std::optional<std::int64_t> systemDue;
    };
    [[nodiscard]] Phases phases() const { return {now_, carDue_, systemDue_}; }
    /// Goes back (or forth) to phases taken earlier, together with the window model of that moment.
    void restore(const Phases& p)
    {
        now_ = p.now;
        carDue_ = p.carDue;
        systemDue_ = p.systemDue;
    }

    /// Called after every tick, scheduled or called directly (the headless runner drops the damage
    /// there, so that a long run needs no memory for it).
    std::function<void()> afterTick;

private:
    FrmMain& form_;
    std::int64_t now_ = 0;
    std::optional<std::int64_t> carDue_;
    std::optional<std::int64_t> systemDue_;
};

}  // namespace zelvora

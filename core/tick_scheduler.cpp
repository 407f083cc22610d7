// SPDX-License-Identifier: MIT
#include "core/tick_scheduler.h"

#include <algorithm>

#include "core/frm_main.h"

namespace zelvora {

namespace {
// Keeps one optional due time per timer and runs the earliest until none is due or the window
// closes. The timer flags are reread after each tick, so a handler can start or stop either timer.
void follow(const Timer& timer, std::optional<std::int64_t>& due, std::int64_t now)
{
    if (!timer.enabled || timer.intervalMs <= 0) due.reset();
    else if (!due) due = now + timer.intervalMs;
}
}  // namespace

void TickScheduler::followTimers()
{
    if (form_.closed) {
        carDue_.reset();
        systemDue_.reset();
        return;
    }
    follow(form_.tmrCar, carDue_, now_);
    follow(form_.tmrSystem, systemDue_, now_);
}

std::optional<std::int64_t> TickScheduler::nextDue() const
{
    if (carDue_ && systemDue_) return std::min(*carDue_, *systemDue_);
    return carDue_ ? carDue_ : systemDue_;
}

void TickScheduler::advanceTo(std::int64_t time)
{
    if (time < now_) return;
    for (;;) {
        if (form_.closed) break;
        const bool carNext = carDue_ && *carDue_ <= time && (!systemDue_ || *carDue_ <= *systemDue_);
        const bool systemNext = !carNext && systemDue_ && *systemDue_ <= time;
        if (carNext) {
            // The next due time counts from the old one, so periods do not drift, and it is set
            // before the handler runs, so that followTimers can still drop it if the handler
            // disables the timer.
            now_ = *carDue_;
            *carDue_ += form_.tmrCar.intervalMs;
            form_.tmrCar_Timer();
        } else if (systemNext) {
            now_ = *systemDue_;
            *systemDue_ += form_.tmrSystem.intervalMs;
            form_.tmrSystem_Timer();
        } else {
            break;
        }
        followTimers();
        if (afterTick) afterTick();
    }
    now_ = time;
}

}  // namespace zelvora

// SPDX-License-Identifier: MIT
// The interval tick: count the interval, find the car's cell and leader, follow the nearest node on
// the map, and add the interval's figures for both approaches.
#include "tracking/interval_tick.h"

#include "core/checked.h"
#include "core/frm_main.h"

namespace zelvora {

void FrmMain::tmrSystem_Timer()
{
    IntervalTick tick;
    startInterval(*this, tick);
    trackCell(*this, tick);
    trackNearestNode(*this, tick);
    addFigures(*this, tick);
}

void startInterval(FrmMain& form, IntervalTick& tick)
{
    tick.minDistance = searchCeiling;
    tick.amounts = IntervalAmounts{
        .centralBase = 81,
        .distributedBase = 1,
        .centralActive = 81,
        .distributedActive = 9,
        .centralStandby = 0,
        .distributedStandby = 18,
        .centralInternal = 0,
        .distributedInternal = 8,
    };
    // At 2147483647 the increment overflows and the count stays.
    if (auto next = toInt32(std::int64_t(form.intervalCount) + 1)) form.intervalCount = *next;

    // An exact half goes to the even neighbour: a centre at 1342.5 becomes 1342, 997.5 becomes 998.
    // A coordinate that does not fit keeps 0 for this tick.
    const RectF& car = form.car.rect;
    if (auto x = roundToInt32(double(car.width) / 2 + double(car.left))) tick.carCentreX = *x;
    if (auto y = roundToInt32(double(car.height) / 2 + double(car.top))) tick.carCentreY = *y;
}

}  // namespace zelvora

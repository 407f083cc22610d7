// SPDX-License-Identifier: MIT
#pragma once

// The interval tick's own values. They live for one tick: every one starts at zero when the tick
// begins, and nothing carries over to the next tick except through the window's state fields.

#include <cmath>
#include <cstdint>

#include "core/controls.h"

namespace zelvora {

struct FrmMain;

struct IntervalAmounts {
    std::int16_t centralBase = 0;
    std::int16_t distributedBase = 0;
    std::int16_t centralActive = 0;
    std::int16_t distributedActive = 0;
    std::int16_t centralStandby = 0;
    std::int16_t distributedStandby = 0;
    std::int16_t centralInternal = 0;
    std::int16_t distributedInternal = 0;  ///< 8, or 9 in an interval with a change of cell
};

struct IntervalTick {
    // The centre is held in 32 bits: in 16 bits a car left running off the right edge passes
    // x 32767 after about 45 seconds, and the tracking would jump back to the left column.
    std::int32_t carCentreX = 0;
    std::int32_t carCentreY = 0;
    double minDistance = 0;
    std::int16_t nearest = 0;  ///< the leader election leaves its pick here for the nearest-node search
    IntervalAmounts amounts;
};

/// A search takes a node only when it is strictly nearer than this. It starts from infinity, so a
/// node is always found, however narrow the window or far off the field the car.
inline constexpr double searchCeiling = HUGE_VAL;

/// A node's centre in field twips, rounded to single precision.
struct NodeCentre {
    float x;
    float y;
};
inline NodeCentre nodeCentre(const Shape& node)
{
    return {float(double(node.rect.width) / 2 + double(node.rect.left)),
            float(double(node.rect.height) / 2 + double(node.rect.top))};
}

/// The differences, their squares and their sum in single precision; the root in double.
inline double distanceTo(const NodeCentre& node, std::int32_t carCentreX, std::int32_t carCentreY)
{
    const float dx = node.x - float(carCentreX);
    const float dy = node.y - float(carCentreY);
    const float sum = dx * dx + dy * dy;
    return std::sqrt(double(sum));
}

// The phases of the tick, in the order it runs them.
void startInterval(FrmMain& form, IntervalTick& tick);
void trackCell(FrmMain& form, IntervalTick& tick);
void trackNearestNode(FrmMain& form, IntervalTick& tick);
void addFigures(FrmMain& form, const IntervalTick& tick);

}  // namespace zelvora

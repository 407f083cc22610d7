// SPDX-License-Identifier: MIT
#pragma once

namespace zelvora::clock {
/// There is no clock of its own: time is the stream of ticks of these two timers.
inline constexpr int carPeriodMs = 10;      ///< the vehicle tick
inline constexpr int systemPeriodMs = 150;  ///< the interval tick: fifteen vehicle ticks
}  // namespace zelvora::clock

// SPDX-License-Identifier: MIT
#pragma once

// The drive the time benchmarks go back and forth in: ten minutes at 60 frames a second, running
// all the time, a turn, a change of direction or a reset of the car every 1 to 6 s.

#include <cstdint>
#include <random>

#include "core/key_codes.h"
#include "live/live_session.h"

namespace zelvora::bench {

inline constexpr std::int64_t tenMinutes = 10 * 60 * 1000;

/// Drives a shown live session from the host's clock reading `t` on; `t` ends where it stopped.
inline void driveTenMinutes(LiveSession& live, std::int64_t& t)
{
    live.key(t, keys::space);
    std::mt19937 rng(2024);
    const std::int16_t turns[] = {37, 39, 37, 39, 38, 40, 37};
    std::int64_t nextKey = t + 3000;
    while (live.position() < tenMinutes) {
        t += 16;
        live.frame(t);
        if (t >= nextKey) {
            const int pick = std::uniform_int_distribution<int>(0, 7)(rng);
            if (pick == 7) live.press(t, buttons::right, 16950, 300);
            else live.key(t, turns[pick]);
            nextKey = t + std::uniform_int_distribution<int>(1000, 6000)(rng);
        }
    }
}

}  // namespace zelvora::bench

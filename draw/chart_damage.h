// SPDX-License-Identifier: MIT
#pragma once

// What changed on the screen between two drawings of a chart, so a host repaints only that: the
// end of a curve that grew, a ratio that moved, the cursor's old and new place. Where the picture
// changed as a whole (another scale, more ticks, another size) the whole view.

#include <vector>

#include "draw/chart_view.h"

namespace zelvora {

/// A rectangle of device pixels, whole pixels.
struct ChartArea {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ChartArea&) const = default;
};

[[nodiscard]] std::vector<ChartArea> chartChanges(const ChartView& before, const ChartView& after);

}  // namespace zelvora

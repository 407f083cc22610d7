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

/// Where the numbers of items differ (a plot gained a value tick), the whole view; with
/// `byBothEnds` the items compared from the start and from the end, those between named as
/// changed: for a host whose painting of an area is exactly the whole painted there (the window;
/// the page's browser sets clipped edges apart, and would gather those differences in its kept
/// picture).
[[nodiscard]] std::vector<ChartArea> chartChanges(const ChartView& before, const ChartView& after, bool byBothEnds = false);

/// The areas, those that overlap or lie within `slack` pixels of each other joined into their
/// bounding rectangle, where that covers at most twice what they cover: fewer and larger
/// rectangles to paint and to send to the screen.
[[nodiscard]] std::vector<ChartArea> joinChartAreas(std::vector<ChartArea> areas, int slack = 4);

/// Whether an item may paint a pixel of the area (with a pixel to spare for antialiasing).
[[nodiscard]] bool chartItemTouches(const ChartView& view, const ChartItem& item, const ChartArea& area);
/// The points of a polyline whose segments may paint in the area: from `first` to before `end`
/// (indices within the item; `end` is `first` where none does). Stroked alone, with its dashes
/// shifted by the length before `first`, they paint the area as the whole line does.
struct ChartPointRange {
    std::uint32_t first = 0, end = 0;
};
[[nodiscard]] ChartPointRange chartPolylineIn(const ChartView& view, const ChartItem& item, const ChartArea& area);

}  // namespace zelvora

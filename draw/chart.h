// SPDX-License-Identifier: MIT
#pragma once

// The chart of the drive ("Verlauf"): for each of the four figures a plot of both approaches'
// running totals over drive time, the central approach solid in vermilion, the distributed one
// dashed in blue (told apart without colour too), each change of cell marked on the time axis, a
// cursor at the moment shown, and where both curves end the ratio between them once it is
// defined. Axes carry whole ticks in German numbers, on a linear or a logarithmic scale.
//
// The chart is laid out in CSS pixels and drawn in device pixels; text is placed, never measured.

#include <cstdint>
#include <optional>
#include <string>

#include "draw/chart_view.h"
#include "live/drive_series.h"

namespace zelvora {

struct ChartRequest {
    float width = 0, height = 0;  ///< CSS pixels
    float ratio = 1;              ///< device pixels per CSS pixel
    std::int64_t duration = 0;    ///< the drive's length (what the time bar's slider spans), ms
    std::int64_t position = 0;    ///< the moment shown, ms from the drive's start; no cursor if negative
    bool logarithmic = false;
};

/// Where the time axis lies, in CSS pixels: what a click on the chart means.
struct ChartTimeAxis {
    float left = 0, right = 0;
    std::int64_t spanMs = 1;     ///< the time at the axis' right end
    std::int64_t duration = 0;   ///< no moment after this one

    /// The moment under a point at `x` (CSS pixels): where the slider would go for it, in whole
    /// milliseconds within the drive.
    [[nodiscard]] std::int64_t momentAt(float x) const;
};

struct Chart {
    ChartView view;
    ChartTimeAxis axis;
    float plotsTop = 0;  ///< CSS pixels: below the heading and the legend
};

[[nodiscard]] Chart drawChart(const DriveSeries& series, const ChartRequest& request);
/// How far the time axis reaches for a drive this long: at least 10 s, and the next of a few round
/// lengths (15 s, 20 s, 30 s, 1 min, ...), so that while the drive grows the axis stays put and only
/// the curves' ends move on the screen, and it ends at a tick.
[[nodiscard]] std::int64_t chartTimeSpan(std::int64_t duration);
/// The height (CSS pixels) a chart this wide needs for its four plots to be read, each at least
/// about 90 pixels high: where the room is lower (a phone), the host lets the chart scroll.
[[nodiscard]] float chartNeededHeight(float width);

/// "81-mal so viele Nachrichten an die Basis": the central approach's total over the distributed
/// one's, once both are above zero; nothing before.
[[nodiscard]] std::optional<std::string> ratioText(Figure figure, double central, double distributed);
/// A whole number as German text: digits grouped by points from five digits on ("12.500").
[[nodiscard]] std::string germanWhole(double value);
/// Drive time as m:ss ("1:05"), or h:mm:ss from an hour on.
[[nodiscard]] std::string clockTicks(std::int64_t ms);
/// The German name of a figure, as the chart heads its plot.
[[nodiscard]] std::string_view figureName(Figure figure);

}  // namespace zelvora

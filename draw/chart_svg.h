// SPDX-License-Identifier: MIT
#pragma once

// The chart as an SVG document, to take home or print: the same items the hosts draw, written
// with numbers rounded to hundredths of a pixel, so that the command-line tool, the window and
// the page write the same bytes for the same drive.

#include <cstddef>
#include <iosfwd>
#include <string>

#include "draw/chart_view.h"
#include "live/drive_series.h"
#include "words/words.h"

namespace zelvora {

/// The size of a saved chart, CSS pixels.
inline constexpr float svgChartWidth = 960;
inline constexpr float svgChartHeight = 720;

[[nodiscard]] std::string svgOf(const ChartView& view);
/// The whole drive's chart as saved: at the saved size, its time axis over the series' intervals
/// (no cursor: a picture of the drive, not of a moment).
[[nodiscard]] std::string chartSvg(const DriveSeries& series, bool logarithmic);

/// The most intervals a chart of a script takes (about 43 hours of driving, 80 MB of figures).
inline constexpr std::size_t svgMostIntervals = 1'000'000;
/// Runs a whole script headless as zelvora-script does and writes its chart as SVG instead of the
/// state lines. A bad line goes to `err` as "line N: ..."; a drive of more intervals than a chart
/// takes is an error too. Answers the exit status as zelvora-script's; where the script could not
/// be read (2), `readFailure` says why. The messages are in `messages`, the picture the same in
/// every language.
int writeChartSvg(std::istream& script, std::ostream& out, std::ostream& err, bool logarithmic,
                  std::string* readFailure = nullptr, Language messages = Language::en);

}  // namespace zelvora

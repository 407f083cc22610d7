// SPDX-License-Identifier: MIT
// The chart's series as a table, for a screen reader: a row every 10 s of drive time with both
// approaches' four totals at that moment, as the chart's axes write numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "live/drive_series.h"

namespace zelvora {

struct ChartTable {
    std::string caption;
    std::vector<std::string> header;              ///< "Fahrzeit", then each figure by approach
    std::vector<std::vector<std::string>> rows;  ///< "0:10", then the eight totals
};

inline constexpr std::int64_t chartTableEveryMs = 10000;

/// The totals at every whole 10 s of the drive's first `duration` ms (the last interval counted
/// by then; 0 before the first).
[[nodiscard]] ChartTable chartTable(const DriveSeries& series, std::int64_t duration);

}  // namespace zelvora

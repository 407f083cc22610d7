// SPDX-License-Identifier: MIT
#pragma once

// Every interval's figures as CSV, to take home and plot: UTF-8, a header line, then one row per
// interval tick with the interval number, the simulated milliseconds from the drive's start, the
// car's position, cell, leader and nearest node, and the eight figures of both approaches. Each
// value is written as the state line writes it (numbers as their shortest exact text, captions as
// they stand, quoted only where a caption holds a comma, a quote or a line break).

#include <cstdint>
#include <iosfwd>
#include <string>

#include "core/frm_main.h"

namespace zelvora {

/// The header line, with its line end.
[[nodiscard]] std::string intervalCsvHeader();
/// The row of the interval that has just been counted, at `simulatedMs`, with its line end.
[[nodiscard]] std::string intervalCsvRow(const FrmMain& form, std::int64_t simulatedMs);

/// Writes a row after every tick that counted an interval.
class IntervalCsvRows {
public:
    explicit IntervalCsvRows(std::ostream& out);
    /// After any tick (scheduled or called directly).
    void afterTick(const FrmMain& form, std::int64_t simulatedMs);

private:
    std::ostream& out_;
    std::int32_t counted_ = 0;  ///< the interval number of the last row
};

/// Runs a whole script headless as zelvora-script does, and writes the CSV of its intervals
/// instead of its state lines. A bad line goes to `err` as "line N: ..."; answers the exit status
/// as zelvora-script's.
int writeIntervalCsv(std::istream& script, std::ostream& out, std::ostream& err);

}  // namespace zelvora

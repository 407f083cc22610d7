// SPDX-License-Identifier: MIT
#pragma once

// Every interval's figures as CSV, to take home and plot: a header line, then one row per interval
// tick with the interval number, the simulated milliseconds from the drive's start, the drive time
// (the milliseconds in which the timers ran: pauses left out), the car's position, cell, leader and
// nearest node, and the eight figures of both approaches. In the machine form (zelvora-script's
// default) each value is written as the state line writes it, comma-separated, quoted only where a
// caption holds a comma, a quote or a line break. In the spreadsheet form, what a spreadsheet in
// the language shown opens as columns of numbers: a byte-order mark (so that UTF-8 is detected) and
// the header in that language; in German semicolons and decimal commas, in English commas and
// decimal points. The hosts save this form; zelvora-script writes the machine form unless asked.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "core/frm_main.h"

namespace zelvora {

enum class CsvForm : std::uint8_t { machine, spreadsheet };

/// What goes before the first row (a spreadsheet's byte-order mark, the header line).
[[nodiscard]] std::string intervalCsvHeader(CsvForm form = CsvForm::machine);
/// The row of the interval that has just been counted, at `simulatedMs` and `driveMs`, with its
/// line end.
[[nodiscard]] std::string intervalCsvRow(const FrmMain& form, std::int64_t simulatedMs, std::int64_t driveMs,
                                         CsvForm csv = CsvForm::machine);

/// Writes a row after every tick that counted an interval.
class IntervalCsvRows {
public:
    explicit IntervalCsvRows(std::ostream& out, CsvForm form = CsvForm::machine);
    /// After any command of the script: whether the timers run from here on.
    void afterCommand(const FrmMain& form, std::int64_t simulatedMs);
    /// After any tick (scheduled or called directly).
    void afterTick(const FrmMain& form, std::int64_t simulatedMs);

private:
    std::ostream& out_;
    CsvForm form_;
    std::int32_t counted_ = 0;      ///< the interval number of the last row
    std::int64_t driveMs_ = 0;      ///< the drive time at `since_`
    std::int64_t since_ = 0;        ///< simulated ms of the last command
    bool running_ = false;          ///< the timers ran after it
};

/// Runs a whole script headless as zelvora-script does, and writes the CSV of its intervals
/// instead of its state lines. A bad line goes to `err` as "line N: ..."; answers the exit status
/// as zelvora-script's.
int writeIntervalCsv(std::istream& script, std::ostream& out, std::ostream& err, CsvForm form = CsvForm::machine);

}  // namespace zelvora

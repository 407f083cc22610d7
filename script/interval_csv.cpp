// SPDX-License-Identifier: MIT
#include "script/interval_csv.h"

#include <istream>
#include <ostream>

#include "core/number_text.h"
#include "script/script_runner.h"

namespace zelvora {

namespace {
void field(std::string& row, const std::string& text)
{
    if (!row.empty()) row += ',';
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        row += text;
        return;
    }
    row += '"';
    for (char c : text) {
        if (c == '"') row += '"';
        row += c;
    }
    row += '"';
}
}  // namespace

std::string intervalCsvHeader()
{
    return "interval,simulated_ms,car_left,car_top,cell,leader,nearest_node,"
           "base_central,base_distributed,internal_central,internal_distributed,"
           "active_central,active_distributed,standby_central,standby_distributed\n";
}

std::string intervalCsvRow(const FrmMain& f, std::int64_t simulatedMs)
{
    std::string row;
    field(row, std::to_string(f.intervalCount));
    field(row, std::to_string(simulatedMs));
    field(row, formatShortest(f.car.rect.left));
    field(row, formatShortest(f.car.rect.top));
    field(row, std::to_string(f.currentCell));
    field(row, std::to_string(f.leaderNode));
    field(row, std::to_string(f.lastNearest));
    for (const auto* pair : {&f.lblBase, &f.lblInternal, &f.lblActive, &f.lblStandby})
        for (const Label& label : *pair) field(row, label.caption);
    return row + '\n';
}

IntervalCsvRows::IntervalCsvRows(std::ostream& out) : out_(out) { out_ << intervalCsvHeader(); }

void IntervalCsvRows::afterTick(const FrmMain& form, std::int64_t simulatedMs)
{
    // Only the interval tick counts intervals (it stops counting at the 32-bit limit).
    if (form.intervalCount == counted_) return;
    counted_ = form.intervalCount;
    out_ << intervalCsvRow(form, simulatedMs);
}

int writeIntervalCsv(std::istream& script, std::ostream& out, std::ostream& err)
{
    ScriptRunner runner(out, err);
    runner.writeIntervalCsv();
    return runner.run(script);
}

}  // namespace zelvora

// SPDX-License-Identifier: MIT
#include "script/interval_csv.h"

#include <istream>
#include <ostream>

#include "core/design_metrics.h"
#include "core/layout.h"
#include "core/number_text.h"
#include "core/session.h"
#include "script/mark_log.h"
#include "script/replay.h"
#include "script/script_reader.h"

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

/// What the headless runner's host does: text at the design metrics, no map to draw on.
struct Headless : Host {
    SizeF measureText(const FontSpec& font, std::string_view text) const override { return designTextSize(font, text); }
    void drawOnMap(const Mark&) override {}
};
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
    Headless host;
    Session session(host);
    // As the headless runner starts: the window's first resize at its design width.
    session.resize(layout::designInnerWidth, layout::designInnerHeight);
    session.form.damage.clear();
    IntervalCsvRows rows(out);
    session.clock.afterTick = [&] {
        session.form.damage.clear();
        rows.afterTick(session.form, session.clock.now());
    };
    std::ostream nowhere(nullptr);  // the script's state lines are not wanted here
    MarkLog marks;
    bool hadError = false;
    std::string text;
    for (std::int64_t number = 1; std::getline(script, text); ++number) {
        const ScriptLine line = readScriptLine(text);
        if (line.kind == ScriptLine::Kind::error) {
            hadError = true;
            err << "line " << number << ": " << line.error << '\n';
            continue;
        }
        runScriptCommand(session, line, nowhere, marks);
        session.form.damage.clear();
    }
    out.flush();
    return hadError ? 1 : 0;
}

}  // namespace zelvora

// SPDX-License-Identifier: MIT
#include "script/interval_csv.h"

#include <istream>
#include <ostream>

#include "core/number_text.h"
#include "script/script_runner.h"
#include "words/words.h"

namespace zelvora {

namespace {
/// A German spreadsheet reads a comma as the decimal sign and wants semicolons between fields.
bool germanConventions(CsvForm form) { return form == CsvForm::spreadsheet && language() == Language::de; }

// Appends one field to a row under construction. An empty row marks the first field, so a row has
// to start with a non-empty text or its next field gets no separator.
void field(std::string& row, const std::string& text, CsvForm form)
{
    const char separator = germanConventions(form) ? ';' : ',';
    if (!row.empty()) row += separator;
    // The closing '\0' only ends the list for find_first_of. The separator in use is part of it,
    // so "12,5" stays bare between German semicolons but is quoted between commas.
    const char special[] = {separator, '"', '\r', '\n', '\0'};
    if (text.find_first_of(special) == std::string::npos) {
        row += text;
        return;
    }
    row += '"';
    for (char c : text) {
        // A quote inside a quoted field is doubled: a"b becomes "a""b".
        if (c == '"') row += '"';
        row += c;
    }
    row += '"';
}

/// A number as a German spreadsheet reads it: its decimal point as a comma. Any other text stays.
std::string number(const std::string& text, CsvForm form)
{
    if (!germanConventions(form)) return text;
    // At least one digit is required besides the allowed characters, so a lone "-" or "." passes
    // through unchanged, as does a text with a unit or a space. "-1.5" becomes "-1,5".
    const bool numeric = !text.empty() && text.find_first_not_of("0123456789.-+eE") == std::string::npos &&
                         text.find_first_of("0123456789") != std::string::npos;
    if (!numeric) return text;
    std::string out = text;
    for (char& c : out)
        if (c == '.') c = ',';
    return out;
}
}  // namespace

std::string intervalCsvHeader(CsvForm form)
{
    if (form == CsvForm::machine)
        return "interval,simulated_ms,drive_ms,car_left,car_top,cell,leader,nearest_node,"
               "base_central,base_distributed,internal_central,internal_distributed,"
               "active_central,active_distributed,standby_central,standby_distributed\n";
    // The mark stays out of `row`: with it in there, field() would take the row as begun and put a
    // separator before the first name.
    std::string header = "\xEF\xBB\xBF";
    const std::string_view central = tr("zentral"), distributed = tr("verteilt");
    std::string row;
    for (std::string_view name : {tr("Intervall"), tr("Simulierte Zeit (ms)"), tr("Fahrzeit (ms)"),
                                  tr("Auto links (Twips)"), tr("Auto oben (Twips)"), tr("Zelle"), tr("Leiterknoten"),
                                  tr("Nächster Knoten")})
        field(row, std::string(name), form);
    // The order, central before distributed within each figure, has to match the caption loop in
    // intervalCsvRow.
    for (std::string_view name : {tr("Multi-Hop an Basis"), tr("Intern an Nachbarn"), tr("Aktive Knoten"),
                                  tr("Knoten in Standby")})
        for (std::string_view approach : {central, distributed})
            field(row, fill("%1 (%2)", {name, approach}), form);
    return header + row + '\n';
}

std::string intervalCsvRow(const FrmMain& f, std::int64_t simulatedMs, std::int64_t driveMs, CsvForm form)
{
    std::string row;
    field(row, std::to_string(f.intervalCount), form);
    field(row, std::to_string(simulatedMs), form);
    field(row, std::to_string(driveMs), form);
    field(row, number(formatShortest(f.car.rect.left), form), form);
    field(row, number(formatShortest(f.car.rect.top), form), form);
    field(row, std::to_string(f.currentCell), form);
    field(row, std::to_string(f.leaderNode), form);
    field(row, std::to_string(f.lastNearest), form);
    // Captions are text, so number() converts them before field() decides on quoting.
    for (const auto* pair : {&f.lblBase, &f.lblInternal, &f.lblActive, &f.lblStandby})
        for (const Label& label : *pair) field(row, number(label.caption, form), form);
    return row + '\n';
}

IntervalCsvRows::IntervalCsvRows(std::ostream& out, CsvForm form) : out_(out), form_(form)
{
    out_ << intervalCsvHeader(form);
}

void IntervalCsvRows::afterCommand(const FrmMain& form, std::int64_t simulatedMs)
{
    // Closes the stretch since the last command under the old `running_`, so this comes before
    // both updates below. Started at 1000, paused at 4000 and resumed at 9000, the drive time
    // stays 3000 across the pause.
    if (running_) driveMs_ += simulatedMs - since_;
    since_ = simulatedMs;
    running_ = form.tmrSystem.enabled && !form.closed;
}

void IntervalCsvRows::afterTick(const FrmMain& form, std::int64_t simulatedMs)
{
    // Only the interval tick counts intervals (it stops counting at the 32-bit limit).
    if (form.intervalCount == counted_) return;
    counted_ = form.intervalCount;
    // Adds the open stretch without storing it: in that example, a tick at 10000 gives 3000 + 1000
    // = 4000.
    out_ << intervalCsvRow(form, simulatedMs, driveMs_ + (running_ ? simulatedMs - since_ : 0), form_);
}

int writeIntervalCsv(std::istream& script, std::ostream& out, std::ostream& err, CsvForm form)
{
    ScriptRunner runner(out, err);
    runner.writeIntervalCsv(form);
    return runner.run(script);
}

}  // namespace zelvora

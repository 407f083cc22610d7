// SPDX-License-Identifier: MIT
#include "script/script_runner.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <string>

#include "script/replay.h"
#include "core/design_metrics.h"
#include "core/layout.h"

namespace zelvora {

ScriptRunner::ScriptRunner(std::ostream& out, std::ostream& err) : out_(out), err_(err), session_(*this)
{
    // The window's first resize, at its design width, before the script's first command.
    session_.resize(layout::designInnerWidth, layout::designInnerHeight);
    session_.form.damage.clear();
    // Nobody repaints here: what a tick touched is dropped at once, however long the run.
    session_.clock.afterTick = [this] {
        session_.form.damage.clear();
        if (csv_) csv_->afterTick(session_.form, session_.clock.now());
    };
}

void ScriptRunner::writeIntervalCsv(CsvForm form) { csv_.emplace(out_, form); }

SizeF ScriptRunner::measureText(const FontSpec& font, std::string_view text) const
{
    return designTextSize(font, text);
}

void ScriptRunner::drawOnMap(const Mark& mark)
{
    if (!csv_) marks_.add(mark);
    if (onMark_) onMark_(mark);
}

int ScriptRunner::run(std::istream& in)
{
    ScriptLineReader reader(in);
    std::string_view line;
    ScriptLineReader::Result got;
    while (!stopped_ && (got = reader.next(line)) == ScriptLineReader::Result::line) runLine(reader.lineNumber(), line);
    out_.flush();
    if (!stopped_ && got == ScriptLineReader::Result::failed) {
        if (reader.error().problem == ScriptProblem::unreadable) {
            // The system's own words, where it gave any.
            readFailure_ = reader.error().word.empty() ? std::string(tr(messages_, trNoop("ein Lesefehler")))
                                                       : reader.error().word;
            return 2;
        }
        hadError_ = true;
        err_ << scriptErrorWords(messages_, reader.error()) << '\n';
    }
    if (badLines_ > scriptLimits::shownErrors)
        err_ << fill(tr(messages_, trNoop("… und %1 weitere falsche Zeilen")),
                     {std::to_string(badLines_ - scriptLimits::shownErrors)})
             << '\n';
    return hadError_ ? 1 : 0;
}

void ScriptRunner::runLine(std::int64_t lineNumber, std::string_view text)
{
    if (stopped_) return;
    lineNumber_ = lineNumber;
    const ScriptLine line = readScriptLine(text);
    if (line.kind == ScriptLine::Kind::error) {
        hadError_ = true;
        // A flood of bad lines (a file that is no script) would bury the first, which say why.
        if (++badLines_ <= scriptLimits::shownErrors)
            err_ << scriptErrorWords(messages_, {lineNumber, line.problem, line.word, line.error}) << '\n';
        return;
    }
    execute(line);
}

std::int64_t ScriptRunner::spend(std::int64_t wanted, std::int64_t cost)
{
    const std::int64_t allowed = std::min(wanted, budget_ / std::max<std::int64_t>(cost, 1));
    budget_ -= allowed * cost;
    return allowed;
}

void ScriptRunner::execute(const ScriptLine& line)
{
    using Kind = ScriptLine::Kind;
    if (csv_ && line.kind == Kind::state) return;
    if (marksLost_) {
        // The marks for the next state line are lost: that line, where one comes, ends the run.
        // Until then nothing the model does could be shown, so it runs no further.
        if (line.kind == Kind::state) {
            hadError_ = true;
            stopped_ = true;
            err_ << "line " << lineNumber_ << ": " << marks_.failureText(messages_) << '\n';
        }
        return;
    }
    ScriptLine run = line;
    if (run.kind == Kind::tickCar) run.count = spend(run.count, session_.form.tmrCar.intervalMs);
    if (run.kind == Kind::tickSystem) run.count = spend(run.count, session_.form.tmrSystem.intervalMs);
    if (run.kind == Kind::advance && !session_.closed()) run.count = spend(run.count, 1);
    if (run.kind == Kind::advance || run.kind == Kind::tickCar || run.kind == Kind::tickSystem) {
        // A long run in slices (the same ticks at the same times), so that marks past their
        // budget stop it within a slice.
        const std::int64_t slice = run.kind == Kind::advance ? 60'000 : 6'000;
        std::int64_t left = run.count;
        do {
            ScriptLine part = run;
            part.count = std::min(left, slice);
            runScriptCommand(session_, part, out_, marks_);
            session_.form.damage.clear();
            checkMarks();
            left -= part.count;
        } while (left > 0 && !marksLost_);
        return;
    }
    runScriptCommand(session_, run, out_, marks_);
    session_.form.damage.clear();
    if (csv_) csv_->afterCommand(session_.form, session_.clock.now());
    checkMarks();
    if (run.kind == Kind::state && afterState_) afterState_(session_.form);
}

void ScriptRunner::checkMarks()
{
    if (marks_.failure() != MarkLog::Failure::none) marksLost_ = true;
}

}  // namespace zelvora

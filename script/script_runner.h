// SPDX-License-Identifier: MIT
#pragma once

// The headless driver: a plain-text script of keys, presses, ticks and simulated time in, the
// window model's state as JSON lines out. It drives the very same session as the demo.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "script/interval_csv.h"
#include "script/mark_log.h"
#include "script/script_reader.h"
#include "core/host.h"
#include "core/session.h"

namespace zelvora {

class ScriptRunner : private Host {
public:
    ScriptRunner(std::ostream& out, std::ostream& err);

    /// Runs one line of the script; an error goes to the error stream as "line N: ..." (after the
    /// first `scriptLimits::shownErrors` only counted, and run() tells how many more there were).
    void runLine(std::int64_t lineNumber, std::string_view line);
    /// Runs a whole script, line by line in bounded memory; answers the exit status: 2 if the
    /// input could not be read, 1 if a line was an error (a line longer than
    /// `scriptLimits::lineBytes`, or a state line whose marks went past their budget, ends the
    /// run there), else 0.
    int run(std::istream& in);
    /// Why the input could not be read, where it could not ("" else), e.g. "Is a directory".
    [[nodiscard]] const std::string& readFailure() const { return readFailure_; }
    /// The language of the messages on the error stream (and of readFailure()): English unless
    /// told. What goes to the output stream is the same in every language.
    void messagesIn(Language language) { messages_ = language; }

    /// Lets at most this many simulated milliseconds pass in all (a tick called directly counts
    /// its timer's period); what a later advance or tick asks beyond it is cut short. For a fuzzer,
    /// which must keep every input fast.
    void limitSimulatedTime(std::int64_t ms) { budget_ = ms; }
    /// For a test: the budget of the marks kept for the next state line (MarkLog's).
    void limitMarks(std::int64_t bytes) { marks_.setBudget(bytes); }
    /// Writes every interval's figures as CSV instead of the state lines (which keep no marks).
    void writeIntervalCsv(CsvForm form = CsvForm::machine);

    /// Called with every mark drawn on the map, and after every state line written.
    void onMark(std::function<void(const Mark&)> seen) { onMark_ = std::move(seen); }
    void afterState(std::function<void(const FrmMain&)> then) { afterState_ = std::move(then); }

    [[nodiscard]] const FrmMain& form() const { return session_.form; }
    [[nodiscard]] bool hadError() const { return hadError_; }

private:
    SizeF measureText(const FontSpec& font, std::string_view text) const override;
    void execute(const ScriptLine& line);
    /// Where the marks went past their budget (or their temporary file failed), the next state
    /// line cannot be true: the model runs no further, and that line ends the run. A run without
    /// one after it ends as if nothing had happened, as a replay in a live host does.
    void checkMarks();
    void drawOnMap(const Mark& mark) override;
    /// Takes up to `wanted` units of `cost` ms each from the budget; answers how many it may run.
    std::int64_t spend(std::int64_t wanted, std::int64_t cost);

    std::ostream& out_;
    std::ostream& err_;
    MarkLog marks_;  ///< drawn since the previous state line
    Session session_;
    std::int64_t budget_ = std::numeric_limits<std::int64_t>::max();
    bool hadError_ = false;
    std::int64_t badLines_ = 0;
    bool marksLost_ = false;  ///< the marks for the next state line are lost: no command runs
    bool stopped_ = false;    ///< a state line without its marks ended the run
    std::int64_t lineNumber_ = 0;
    std::string readFailure_;
    Language messages_ = Language::en;
    std::optional<IntervalCsvRows> csv_;
    std::function<void(const Mark&)> onMark_;
    std::function<void(const FrmMain&)> afterState_;
};

}  // namespace zelvora

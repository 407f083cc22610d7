// SPDX-License-Identifier: MIT
#include "app/script_runner.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <string>

#include "app/state_line.h"
#include "core/design_metrics.h"
#include "ui/layout.h"

namespace zelvora {

// Hands itself to the session and stores its own address in the clock's callback, so a runner must
// stay where it was constructed: a copy or a move would leave both pointing at the old object.
ScriptRunner::ScriptRunner(std::ostream& out, std::ostream& err) : out_(out), err_(err), session_(*this)
{
    // The window's first resize, at its design width, before the script's first command.
    session_.resize(layout::designInnerWidth, layout::designInnerHeight);
    session_.form.damage.clear();
    // Nobody repaints here: what a tick touched is dropped at once, however long the run.
    session_.clock.afterTick = [this] { session_.form.damage.clear(); };
}

SizeF ScriptRunner::measureText(const FontSpec& font, std::string_view text) const
{
    return designTextSize(font, text);
}

void ScriptRunner::drawOnMap(const Mark& mark) { marks_.add(mark); }

int ScriptRunner::run(std::istream& in)
{
    std::string line;
    std::int64_t number = 0;
    while (std::getline(in, line)) runLine(++number, line);
    out_.flush();
    return hadError_ ? 1 : 0;
}

void ScriptRunner::runLine(std::int64_t lineNumber, std::string_view text)
{
    const ScriptLine line = readScriptLine(text);
    if (line.kind == ScriptLine::Kind::error) {
        hadError_ = true;
        err_ << "line " << lineNumber << ": " << line.error << '\n';
        return;
    }
    execute(line);
}

std::int64_t ScriptRunner::spend(std::int64_t wanted, std::int64_t cost)
{
    // Dividing the budget, rather than multiplying wanted by cost, keeps a huge count from
    // overflowing. With 1000 left, a cost of 300 and 5 wanted, 3 are allowed and 100 remain; the
    // next request at that cost gets 0. The max avoids a division by zero.
    const std::int64_t allowed = std::min(wanted, budget_ / std::max<std::int64_t>(cost, 1));
    budget_ -= allowed * cost;
    return allowed;
}

void ScriptRunner::execute(const ScriptLine& line)
{
    using Kind = ScriptLine::Kind;
    FrmMain& form = session_.form;
    switch (line.kind) {
    case Kind::empty:
    case Kind::error: return;
    case Kind::key: session_.key(line.code); break;
    case Kind::press: session_.press(line.code, line.x, line.y); break;
    case Kind::tickCar: session_.tickCar(spend(line.count, form.tmrCar.intervalMs)); break;
    case Kind::tickSystem: session_.tickSystem(spend(line.count, form.tmrSystem.intervalMs)); break;
    case Kind::advance:
        // The closed check comes first so that a closed window uses up none of the budget, which
        // ticks and advances share over the whole run. The target is absolute: at 5000, an advance
        // of 250 goes to 5250.
        if (!form.closed) session_.advanceTo(session_.clock.now() + spend(line.count, 1));
        break;
    case Kind::resize: session_.resize(line.x, form.scaleHeight); break;
    case Kind::state: writeStateLine(out_, form, marks_); break;
    }
    form.damage.clear();
}

}  // namespace zelvora

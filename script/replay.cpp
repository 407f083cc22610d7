// SPDX-License-Identifier: MIT
#include "script/replay.h"

#include <istream>

#include "script/state_line.h"

namespace zelvora {

void runScriptCommand(Session& session, const ScriptLine& line, std::ostream& out, MarkLog& marks)
{
    using Kind = ScriptLine::Kind;
    FrmMain& form = session.form;
    switch (line.kind) {
    case Kind::empty:
    case Kind::error: break;
    case Kind::key: session.key(line.code); break;
    case Kind::press: session.press(line.code, line.x, line.y); break;
    case Kind::tickCar: session.tickCar(line.count); break;
    case Kind::tickSystem: session.tickSystem(line.count); break;
    case Kind::advance: session.advanceTo(session.clock.now() + line.count); break;
    case Kind::resize: session.resize(line.x, form.scaleHeight); break;
    case Kind::state: writeStateLine(out, form, marks); out.flush(); break;
    }
}

std::unique_ptr<Replay> Replay::read(std::istream& in, std::string& error)
{
    ScriptError e;
    auto replay = read(in, e);
    if (!replay) error = e.message;
    return replay;
}

std::unique_ptr<Replay> Replay::read(std::istream& in, ScriptError& error)
{
    std::vector<ScriptLine> lines;
    std::string text;
    for (std::int64_t number = 1; std::getline(in, text); ++number) {
        ScriptLine line = readScriptLine(text);
        if (line.kind == ScriptLine::Kind::error) {
            error = {number, line.problem, line.word, "line " + std::to_string(number) + ": " + line.error};
            return nullptr;
        }
        if (line.kind != ScriptLine::Kind::empty) lines.push_back(std::move(line));
    }
    return std::make_unique<Replay>(std::move(lines));
}

std::optional<std::int64_t> Replay::step(Session& session, std::int64_t now, std::ostream& out)
{
    while (next_ < lines_.size()) {
        const ScriptLine& line = lines_[next_];
        if (line.kind == ScriptLine::Kind::advance) {
            cursor_ += line.count;
            ++next_;
            continue;
        }
        if (cursor_ > now) return cursor_;
        session.advanceTo(cursor_);
        runScriptCommand(session, line, out, marks_);
        ++next_;
    }
    if (cursor_ > now) return cursor_;
    session.advanceTo(cursor_);
    reachedEnd_ = true;
    return std::nullopt;
}

}  // namespace zelvora

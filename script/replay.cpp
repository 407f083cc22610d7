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

ReplayBuilder::ReplayBuilder(std::size_t maxCommands) : replay_(new Replay), maxCommands_(maxCommands) {}

ReplayBuilder::~ReplayBuilder() = default;

bool ReplayBuilder::empty() const { return replay_->commands_.empty(); }

void ReplayBuilder::fail(ScriptError error)
{
    error_ = std::move(error);
    replay_.reset(new Replay);  // what was kept is given back at once
}

bool ReplayBuilder::add(std::int64_t number, std::string_view text)
{
    if (failed()) return false;
    // A byte-order mark before the first line is no part of the script.
    if (number == 1 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const ScriptLine line = readScriptLine(text);
    if (line.kind == ScriptLine::Kind::error) {
        fail({number, line.problem, line.word, "line " + std::to_string(number) + ": " + line.error});
        return false;
    }
    if (line.kind == ScriptLine::Kind::empty) return true;
    std::vector<Replay::Command>& commands = replay_->commands_;
    const bool merges = line.kind == ScriptLine::Kind::advance && !commands.empty() &&
                        commands.back().kind == ScriptLine::Kind::advance;
    if (!merges && commands.size() == maxCommands_) {
        fail({number, ScriptProblem::tooLong, "",
              "line " + std::to_string(number) + ": the script has more than " + std::to_string(maxCommands_) +
                  " commands, the most a replay keeps"});
        return false;
    }
    if (line.kind == ScriptLine::Kind::advance) totalMs_ += line.count;
    replay_->add(line);
    return true;
}

std::unique_ptr<Replay> ReplayBuilder::take()
{
    std::unique_ptr<Replay> replay = std::move(replay_);
    replay_.reset(new Replay);
    return replay;
}

std::unique_ptr<Replay> Replay::read(std::istream& in, ScriptError& error)
{
    ReplayBuilder builder;
    ScriptLineReader reader(in);
    std::string_view text;
    for (;;) {
        const ScriptLineReader::Result got = reader.next(text);
        if (got == ScriptLineReader::Result::end) break;
        if (got == ScriptLineReader::Result::failed) {
            error = reader.error();
            return nullptr;
        }
        const std::int64_t number = reader.lineNumber();
        if (reader.bytesRead() > scriptLimits::replayBytes) {
            error = {number, ScriptProblem::tooLong, "",
                     "line " + std::to_string(number) + ": the script is longer than " +
                         std::to_string(scriptLimits::replayBytes >> 20) + " MiB, the most a replay reads"};
            return nullptr;
        }
        if (!builder.add(number, text)) {
            error = builder.error();
            return nullptr;
        }
    }
    return builder.take();
}

void Replay::add(const ScriptLine& line)
{
    using Kind = ScriptLine::Kind;
    if (line.kind == Kind::advance && !commands_.empty() && commands_.back().kind == Kind::advance) {
        // At most 2^31 ms a line and 2^28 lines in the bytes a replay reads: no overflow.
        commands_.back().count += line.count;
        return;
    }
    Command c{};
    c.kind = line.kind;
    c.code = line.code;
    if (line.kind == Kind::press || line.kind == Kind::resize) c.at = {line.x, line.y};
    else c.count = line.count;
    commands_.push_back(c);
}

ScriptLine Replay::asLine(const Command& c)
{
    ScriptLine line;
    line.kind = c.kind;
    line.code = c.code;
    if (c.kind == ScriptLine::Kind::press || c.kind == ScriptLine::Kind::resize) {
        line.x = c.at.x;
        line.y = c.at.y;
    } else {
        line.count = c.count;
    }
    return line;
}

void Replay::forEachCommand(const std::function<void(const ScriptLine&)>& each) const
{
    for (const Command& c : commands_) each(asLine(c));
}

std::optional<std::int64_t> Replay::step(Session& session, std::int64_t now, std::ostream& out)
{
    using Kind = ScriptLine::Kind;
    while (next_ < commands_.size()) {
        const Command& c = commands_[next_];
        if (c.kind == Kind::advance) {
            cursor_ += c.count;
            ++next_;
            continue;
        }
        if (cursor_ > now) return cursor_;
        session.advanceTo(cursor_);
        runScriptCommand(session, asLine(c), out, marks_);
        ++next_;
    }
    if (cursor_ > now) return cursor_;
    session.advanceTo(cursor_);
    reachedEnd_ = true;
    return std::nullopt;
}

}  // namespace zelvora

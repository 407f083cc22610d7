// SPDX-License-Identifier: MIT
#include "script/replay.h"

#include <istream>
#include <limits>

#include "script/state_line.h"

namespace zelvora {

// Turns script text into a compact list of timed commands and runs that list against a Session.
// Each line passes from a ScriptLineReader to ReplayBuilder::add, which parses it, applies the
// command limit and hands it to Replay::add, where a pause is folded into the command after it.
// Replay::step then walks the list, moves the session to each command's time and executes it
// through runScriptCommand. A host calls start before the first step, since due times are counted
// from the cursor_ it sets.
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

// Shifting by 20 bits turns bytes into whole MiB, so a limit of 3145728 bytes would be told as 3;
// the limit field carries MiB as well.
ScriptError tooManyBytes(std::int64_t line)
{
    return {line, ScriptProblem::tooLong, "bytes",
            "line " + std::to_string(line) + ": the script is longer than " +
                std::to_string(scriptLimits::replayBytes >> 20) + " MiB, the most a replay reads",
            scriptLimits::replayBytes >> 20};
}

ReplayBuilder::ReplayBuilder(std::size_t maxCommands) : replay_(new Replay), maxCommands_(maxCommands) {}

ReplayBuilder::~ReplayBuilder() = default;

bool ReplayBuilder::empty() const { return replay_->commands_.empty(); }

// replay_ is exchanged for an empty one and not just dropped, because empty() and roomFor()
// dereference it without a check.
void ReplayBuilder::fail(ScriptError error)
{
    error_ = std::move(error);
    replay_.reset(new Replay);  // what was kept is given back at once
}

bool ReplayBuilder::add(std::int64_t number, std::string_view text)
{
    if (failed()) return false;
    const ScriptLine line = readScriptLine(text);
    if (line.kind == ScriptLine::Kind::error) {
        fail({number, line.problem, line.word, "line " + std::to_string(number) + ": " + line.error});
        return false;
    }
    if (line.kind == ScriptLine::Kind::empty) return true;
    // The limit counts kept entries, not script lines. With the list full and a pause at its end,
    // a key is still accepted, because it moves into the pause's entry.
    if (replay_->grows(line) && replay_->commands_.size() == maxCommands_) {
        fail({number, ScriptProblem::tooLong, "commands",
              "line " + std::to_string(number) + ": the script has more than " + std::to_string(maxCommands_) +
                  " commands, the most a replay keeps",
              std::int64_t(maxCommands_)});
        return false;
    }
    if (line.kind == ScriptLine::Kind::advance) totalMs_ += line.count;
    replay_->add(line);
    return true;
}

void ReplayBuilder::roomFor(std::int64_t read, std::int64_t total)
{
    std::vector<Replay::Command>& commands = replay_->commands_;
    // Small scripts grow as usual; so does one whose size is not known.
    if (commands.size() < commands.capacity() || commands.size() < 65536 || read <= 0 || total <= read) return;
    // With 65536 commands from 1 MiB of a 3 MiB script, rest is 131072 and want is 65536 + 139264
    // + 4096 = 208896.
    const double rest = double(commands.size()) / double(read) * double(total - read);
    const std::size_t want = std::min(maxCommands_, commands.size() + std::size_t(rest * 1.0625) + 4096);
    if (want > commands.capacity()) commands.reserve(want);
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
            error = tooManyBytes(number);
            return nullptr;
        }
        if (!builder.add(number, text)) {
            error = builder.error();
            return nullptr;
        }
    }
    return builder.take();
}

// The sum is made in 64 bits and cannot wrap: a pause of 4294967295 and an advance of 1 give
// 4294967296, so a new entry begins.
bool Replay::grows(const ScriptLine& line) const
{
    if (commands_.empty() || commands_.back().kind() != ScriptLine::Kind::advance) return true;
    // After a pause: a command takes it on; an advance lengthens it while it stays within 32 bits.
    return line.kind == ScriptLine::Kind::advance && commands_.back().waitMs + std::uint64_t(line.count) > std::numeric_limits<std::uint32_t>::max();
}

void Replay::add(const ScriptLine& line)
{
    using Kind = ScriptLine::Kind;
    const bool grow = grows(line);
    if (!grow && line.kind == Kind::advance) {
        commands_.back().waitMs += std::uint32_t(line.count);
        return;
    }
    Command c{};
    // The trailing pause's entry is overwritten below, so its wait is copied out first: advance
    // 500, then key 13, ends as one entry with waitMs 500.
    if (!grow) c.waitMs = commands_.back().waitMs;
    c.kindCode = std::uint8_t(line.kind);
    c.code = line.code;
    // at and count share storage; asLine must choose between them by the same kinds as here.
    if (line.kind == Kind::press || line.kind == Kind::resize) c.at = {line.x, line.y};
    else if (line.kind == Kind::advance) c.waitMs = std::uint32_t(line.count);
    else c.count = std::int32_t(line.count);  // a tick's count is at most 2^31 - 1
    if (grow) commands_.push_back(c);
    else commands_.back() = c;
}

ScriptLine Replay::asLine(const Command& c)
{
    ScriptLine line;
    line.kind = c.kind();
    line.code = c.code;
    if (line.kind == ScriptLine::Kind::press || line.kind == ScriptLine::Kind::resize) {
        line.x = c.at.x;
        line.y = c.at.y;
    } else if (line.kind != ScriptLine::Kind::advance) {
        line.count = c.count;
    }
    return line;
}

// A run of advances comes back as one: advance 200, advance 300, key 13 is told as advance 500,
// key 13.
void Replay::forEachCommand(const std::function<void(const ScriptLine&)>& each) const
{
    for (const Command& c : commands_) {
        if (c.waitMs > 0) {
            ScriptLine pause;
            pause.kind = ScriptLine::Kind::advance;
            pause.count = c.waitMs;
            each(pause);
        }
        if (c.kind() != ScriptLine::Kind::advance) each(asLine(c));
    }
}

std::optional<std::int64_t> Replay::step(Session& session, std::int64_t now, std::ostream& out)
{
    while (next_ < commands_.size()) {
        const Command& c = commands_[next_];
        // A command that is not yet due is met again on the next call; waited_ keeps its pause
        // from being added twice.
        if (!waited_) cursor_ += c.waitMs;
        waited_ = true;
        if (c.kind() != ScriptLine::Kind::advance) {
            if (cursor_ > now) return cursor_;
            // The session goes to the command's own time, not to now: started at 1000, a key after
            // advance 500 runs at 1500 even when now is 1600.
            session.advanceTo(cursor_);
            runScriptCommand(session, asLine(c), out, marks_);
        }
        ++next_;
        waited_ = false;
    }
    // A closing pause has no command to hold it back in the loop, so the replay ends only when
    // that time has passed too.
    if (cursor_ > now) return cursor_;
    session.advanceTo(cursor_);
    reachedEnd_ = true;
    return std::nullopt;
}

}  // namespace zelvora

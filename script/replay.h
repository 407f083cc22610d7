// SPDX-License-Identifier: MIT
#pragma once

// A script played in real time: a host (the window, the browser page) asks it how far simulated
// time may go, and hands it the time now; it runs each command at exactly the simulated time at
// which the script puts it, so a replayed recording ends in the very state the headless runner
// reaches.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "script/mark_log.h"
#include "script/script_reader.h"
#include "core/session.h"

namespace zelvora {

/// Runs one command of a script on a session; a state line goes to `out` with the marks of `marks`.
void runScriptCommand(Session& session, const ScriptLine& line, std::ostream& out, MarkLog& marks);

class Replay;

/// The error of a script that goes past the bytes a replay reads at line `line`.
[[nodiscard]] ScriptError tooManyBytes(std::int64_t line);

/// A script taken a line at a time into a replay, within the limits a replay keeps: from a stream
/// (Replay::read), or from the pieces in which a browser hands a file over.
class ReplayBuilder {
public:
    explicit ReplayBuilder(std::size_t maxCommands = scriptLimits::replayCommands);
    ~ReplayBuilder();
    /// The next whole line (without its line end), numbered from 1. Answers false once the
    /// script has failed; error() then tells where and why, and nothing more is taken.
    bool add(std::int64_t number, std::string_view text);
    /// The script fails here for a reason found outside its lines (the reading, a size).
    void fail(ScriptError error);
    [[nodiscard]] bool failed() const { return error_.problem != ScriptProblem::none; }
    [[nodiscard]] const ScriptError& error() const { return error_; }
    /// The simulated time the commands so far take.
    [[nodiscard]] std::int64_t totalMs() const { return totalMs_; }
    /// Not a single command so far (only empty and comment lines, or nothing at all).
    [[nodiscard]] bool empty() const;
    /// The replay of the commands taken; the builder keeps nothing of them.
    [[nodiscard]] std::unique_ptr<Replay> take();
    /// `read` bytes of a script of `total` taken so far: where the room for the commands is full,
    /// it grows to what the rest will need at the same rate (and a little more), within the limit,
    /// rather than doubling: a large recording then leaves no freed rooms behind, which a
    /// WebAssembly heap keeps for good.
    void roomFor(std::int64_t read, std::int64_t total);

private:
    std::unique_ptr<Replay> replay_;
    std::size_t maxCommands_;
    std::int64_t totalMs_ = 0;
    ScriptError error_;
};

class Replay {
public:
    /// Reads a whole script, line by line, within `scriptLimits`; answers nothing and its first
    /// bad line instead (or where it went past a limit, or could not be read further).
    static std::unique_ptr<Replay> read(std::istream& in, ScriptError& error);
    /// As above, the error as its English message "line N: ...".
    static std::unique_ptr<Replay> read(std::istream& in, std::string& error);

    /// The replay begins at this simulated time.
    void start(std::int64_t now) { cursor_ = now; }
    /// How far the session may advance now: never past the time of the next command.
    [[nodiscard]] std::int64_t limit(std::int64_t now) const { return finished() ? now : std::min(now, cursor_); }
    /// Runs every command due by `now`, each at its own time. Answers when the next one is due.
    std::optional<std::int64_t> step(Session& session, std::int64_t now, std::ostream& out);
    [[nodiscard]] bool finished() const { return next_ == commands_.size() && reachedEnd_; }
    /// Does the script set the window's width before anything else happens?
    [[nodiscard]] bool startsWithResize() const
    {
        return !commands_.empty() && commands_.front().kind() == ScriptLine::Kind::resize && commands_.front().waitMs == 0;
    }
    /// How many commands it keeps (a command with the pause before it is one, and so is a pause
    /// that no command follows).
    [[nodiscard]] std::size_t size() const { return commands_.size(); }
    /// Calls `each` with every command it keeps, in order, as a script line.
    void forEachCommand(const std::function<void(const ScriptLine&)>& each) const;
    /// A host that has taken the commands over (forEachCommand) lets the replay's own go; the
    /// replay then has none left to run.
    void releaseCommands()
    {
        commands_ = {};
        next_ = 0;
    }
    /// Every mark drawn during the replay, for its state lines.
    MarkLog& marks() { return marks_; }

private:
    friend class ReplayBuilder;
    Replay() = default;
    /// Keeps a command: the pause of a run of advances goes into the command that follows it.
    void add(const ScriptLine& line);
    /// Would keeping `line` take one more command?
    [[nodiscard]] bool grows(const ScriptLine& line) const;

    /// A command as a replay keeps it, with the pause before it: 16 bytes, whatever its line held,
    /// so that a drive of a held key (a pause and a key, some twenty a second) keeps 16 bytes for
    /// every 18 of its recording.
    struct Command {
        std::uint8_t kindCode;  ///< a ScriptLine::Kind
        std::int16_t code;
        std::uint32_t waitMs;   ///< the simulated time that passes before it (a run of advances added up)
        union {
            std::int32_t count;  ///< ticks
            struct {
                float x, y;  ///< a press's point; x is a resize's width
            } at;
        };
        [[nodiscard]] ScriptLine::Kind kind() const { return ScriptLine::Kind(kindCode); }
    };
    static_assert(sizeof(Command) <= 16);
    static ScriptLine asLine(const Command& c);
    std::vector<Command> commands_;
    std::size_t next_ = 0;
    bool waited_ = false;      ///< the pause before the next command is in cursor_
    std::int64_t cursor_ = 0;  ///< the simulated time the script has reached
    bool reachedEnd_ = false;
    MarkLog marks_;
};

}  // namespace zelvora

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
        return !commands_.empty() && commands_.front().kind == ScriptLine::Kind::resize;
    }
    /// How many commands it keeps (a run of advances is one).
    [[nodiscard]] std::size_t size() const { return commands_.size(); }
    /// Calls `each` with every command it keeps, in order, as a script line.
    void forEachCommand(const std::function<void(const ScriptLine&)>& each) const;
    /// Every mark drawn during the replay, for its state lines.
    MarkLog& marks() { return marks_; }

private:
    friend class ReplayBuilder;
    Replay() = default;
    /// Keeps a command; an advance right after an advance lengthens it.
    void add(const ScriptLine& line);

    /// A command as a replay keeps it: 16 bytes, whatever its line held.
    struct Command {
        ScriptLine::Kind kind;
        std::int16_t code;
        union {
            std::int64_t count;  ///< ticks or milliseconds (a run of advances added up)
            struct {
                float x, y;  ///< a press's point; x is a resize's width
            } at;
        };
    };
    static_assert(sizeof(Command) <= 16);
    static ScriptLine asLine(const Command& c);
    std::vector<Command> commands_;
    std::size_t next_ = 0;
    std::int64_t cursor_ = 0;  ///< the simulated time the script has reached
    bool reachedEnd_ = false;
    MarkLog marks_;
};

}  // namespace zelvora

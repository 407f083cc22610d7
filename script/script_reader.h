// SPDX-License-Identifier: MIT
#pragma once

// One line of a script, read: the command with its arguments, nothing (an empty or comment line),
// or what is wrong with it. The headless runner, the window's replay, the fuzzer and the browser
// page read scripts through this one reader.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace zelvora {

/// What is wrong with a line, for a host to put in its own words.
enum class ScriptProblem {
    none,
    unknownCommand,  ///< `word`: the first word, printable
    usage,           ///< `word`: the command, whose arguments are missing or too many
    tickTarget,      ///< tick names neither car nor system
    notANumber,      ///< `word`: which argument ("key code", "button", "x", "y", "count", "time", "width")
    outOfRange,      ///< `word`: which argument, as above
    lineTooLong,     ///< the line is longer than a script line may be (`scriptLimits::lineBytes`)
    notText,         ///< the line holds a byte no text holds (a NUL byte)
    tooLong,         ///< the script has more bytes or commands than a replay keeps
    unreadable,      ///< the input could not be read
};

/// What a script may be. A line is read in at most `lineBytes` bytes (its line end not counted);
/// a longer one ends the reading, since an input without line ends (a device of zeros, a binary
/// file) would otherwise be read into memory whole. A replay, which keeps its commands until it
/// plays them, reads at most `replayBytes` of input and keeps at most `replayCommands` commands
/// (a run of advances counts as one); the headless runner streams and has no such bound.
namespace scriptLimits {
inline constexpr std::size_t lineBytes = 4096;
inline constexpr std::int64_t replayBytes = std::int64_t(256) << 20;
inline constexpr std::size_t replayCommands = std::size_t(4) << 20;
}  // namespace scriptLimits

struct ScriptLine {
    enum class Kind { empty, error, key, press, tickCar, tickSystem, advance, resize, state };
    Kind kind = Kind::empty;
    std::int16_t code = 0;   ///< key code or button
    std::int64_t count = 0;  ///< tick count or milliseconds
    float x = 0, y = 0;      ///< press coordinates; x is also the width of a resize
    std::string error;       ///< what is wrong, in English, safe to print
    ScriptProblem problem = ScriptProblem::none;
    std::string word;        ///< the problem's detail (see ScriptProblem), safe to print
};

[[nodiscard]] ScriptLine readScriptLine(std::string_view line);

/// A bad line of a whole script: where, what, and the English message "line N: ...".
struct ScriptError {
    std::int64_t line = 0;
    ScriptProblem problem = ScriptProblem::none;
    std::string word;
    std::string message;
};

/// Cuts a stream into script lines in bounded memory: a line end is "\n" (a "\r" before it is a
/// blank, as the reader takes it), and a UTF-8 byte-order mark at the very start is skipped.
class ScriptLineReader {
public:
    explicit ScriptLineReader(std::istream& in) : in_(in) {}

    enum class Result { line, end, failed };
    /// Reads the next line into `line` (valid until the next call). `failed` when the line is
    /// longer than `scriptLimits::lineBytes` or the input cannot be read: then error() tells
    /// which, and nothing more is read.
    Result next(std::string_view& line);
    /// The number of the line read last (1 for the first).
    [[nodiscard]] std::int64_t lineNumber() const { return number_; }
    /// Every byte taken from the input so far.
    [[nodiscard]] std::int64_t bytesRead() const { return bytes_; }
    /// Why the reading failed: `lineTooLong` or `unreadable`, with the English message "line N: ...".
    [[nodiscard]] const ScriptError& error() const { return error_; }

private:
    std::istream& in_;
    std::string buffer_;
    std::int64_t number_ = 0;
    std::int64_t bytes_ = 0;
    ScriptError error_;
    bool done_ = false;
};

}  // namespace zelvora

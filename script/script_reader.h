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

#include "words/words.h"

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
    notText,         ///< the input is not text (a NUL byte, or mostly not UTF-8): `word` says which
    tooLong,         ///< the script has more bytes or commands than a replay keeps
    unreadable,      ///< the input could not be read
};

/// What a script may be, in every reader of one (the headless runner, the window's replay, the
/// page's recordings and links). A line is at most `lineBytes` bytes, its line end (LF or CRLF)
/// not counted; a longer one ends the reading, since an input without line ends (a device of
/// zeros, a binary file) would otherwise be read into memory whole. An input that is plainly not
/// text (a NUL byte, or more than a quarter of its first `textCheckBytes` bytes outside UTF-8) is
/// refused at once. A replay, which keeps its commands until it plays them, reads at most
/// `replayBytes` of input and keeps at most `replayCommands` commands (a command with the pause
/// before it is one; see Replay); the headless runner streams and has no such bound, but shows
/// only the first `shownErrors` bad lines and then how many more there were. A recorder stops
/// before its recording would pass what a replay reads.
namespace scriptLimits {
inline constexpr std::size_t lineBytes = 4096;
inline constexpr std::size_t textCheckBytes = 4096;
inline constexpr std::int64_t replayBytes = std::int64_t(256) << 20;
inline constexpr std::size_t replayCommands = std::size_t(4) << 20;
inline constexpr std::int64_t shownErrors = 100;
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
    std::int64_t limit = 0;  ///< `tooLong`: the most MiB ("bytes") or commands ("commands") kept
};

/// What is wrong with a bad line (`line.error`) in `language`: in English the very words of `error`.
[[nodiscard]] std::string lineErrorWords(Language language, ScriptProblem problem, std::string_view word);
/// A bad line of a whole script ("line N: ...") in `language`: in English the very words of
/// `error.message`.
[[nodiscard]] std::string scriptErrorWords(Language language, const ScriptError& error);

/// Cuts bytes into script lines by the rules above, for a reader that is handed its input in
/// pieces (a stream, a file in a browser): a line end is LF or CRLF (neither is part of the line),
/// a UTF-8 byte-order mark at the very start is skipped (once: a second one is a bad line 1), a
/// line too long or an input that is not text ends the cutting with an error.
class ScriptLineCutter {
public:
    enum class Result { line, more, failed };
    /// Takes bytes from the front of `bytes` until a line is whole: `line` (valid until the next
    /// call, and while `bytes` is), `more` when every byte is taken, `failed` (see error()).
    Result cut(std::string_view& bytes, std::string_view& line);
    /// The input has ended: its last line, where it had no line end (`line`), else `more`.
    Result end(std::string_view& line);
    /// The input cannot be read further (`unreadable`, with the system's reason).
    void fail(ScriptProblem problem, const std::string& what, const std::string& detail = "");

    [[nodiscard]] bool failed() const { return error_.problem != ScriptProblem::none; }
    /// The number of the line cut last (1 for the first).
    [[nodiscard]] std::int64_t lineNumber() const { return number_; }
    /// Every byte taken so far.
    [[nodiscard]] std::int64_t bytesRead() const { return bytes_; }
    /// Why the cutting failed, with the English message "line N: ...".
    [[nodiscard]] const ScriptError& error() const { return error_; }

private:
    Result whole(std::string_view text, std::string_view& line);
    void tooLong();
    /// The line `text` (or its start) is too long: told as such, or as not text where it shows so.
    Result tooLong(std::string_view text);
    /// Counts the bytes of the input's first block that are not UTF-8; answers false where they
    /// show that the input is not text.
    bool looksLikeText(std::string_view text);

    std::string buffer_;  ///< the start of a line whose end is in a later piece
    std::string line_;    ///< a line put together from pieces
    std::int64_t number_ = 0;
    std::int64_t bytes_ = 0;
    std::size_t judged_ = 0;   ///< bytes of the first block looked at
    std::size_t invalid_ = 0;  ///< of those, bytes outside UTF-8
    ScriptError error_;
};

/// Cuts a stream into script lines in bounded memory, by the cutter's rules.
class ScriptLineReader {
public:
    explicit ScriptLineReader(std::istream& in) : in_(in) {}

    enum class Result { line, end, failed };
    /// Reads the next line into `line` (valid until the next call). `failed` when the line is
    /// too long, the input is not text or cannot be read: then error() tells which, and nothing
    /// more is read.
    Result next(std::string_view& line);
    /// The number of the line read last (1 for the first).
    [[nodiscard]] std::int64_t lineNumber() const { return cutter_.lineNumber(); }
    /// Every byte taken from the input so far.
    [[nodiscard]] std::int64_t bytesRead() const { return cutter_.bytesRead(); }
    /// Why the reading failed: `lineTooLong`, `notText` or `unreadable`, with the English
    /// message "line N: ...".
    [[nodiscard]] const ScriptError& error() const { return cutter_.error(); }

private:
    std::istream& in_;
    ScriptLineCutter cutter_;
    std::string chunk_;      ///< bytes taken from the stream, not yet cut
    std::string_view left_;  ///< the part of chunk_ not yet cut
    bool done_ = false;
};

}  // namespace zelvora

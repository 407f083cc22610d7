// SPDX-License-Identifier: MIT
#pragma once

// One line of a script, read: the command with its arguments, nothing (an empty or comment line),
// or what is wrong with it. The headless runner, the window's replay, the fuzzer and the browser
// page read scripts through this one reader.

#include <cstdint>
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
    lineTooLong,     ///< the line is longer than a script line may be
    notText,         ///< the line holds a byte no text holds (a NUL byte)
    tooLong,         ///< the script has more lines or commands than a replay keeps
    unreadable,      ///< the input could not be read
};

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

}  // namespace zelvora

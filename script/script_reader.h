// SPDX-License-Identifier: MIT
#pragma once

// One line of a script, read: the command with its arguments, nothing (an empty or comment line),
// or what is wrong with it. The headless runner, the window's replay, the fuzzer and the browser
// page read scripts through this one reader.

#include <cstdint>
#include <string>
#include <string_view>

namespace zelvora {

struct ScriptLine {
    enum class Kind { empty, error, key, press, tickCar, tickSystem, advance, resize, state };
    Kind kind = Kind::empty;
    std::int16_t code = 0;   ///< key code or button
    std::int64_t count = 0;  ///< tick count or milliseconds
    float x = 0, y = 0;      ///< press coordinates; x is also the width of a resize
    std::string error;       ///< what is wrong, safe to print
};

[[nodiscard]] ScriptLine readScriptLine(std::string_view line);

}  // namespace zelvora

// SPDX-License-Identifier: MIT
#pragma once

// Numbers as text, independent of the process's locale: the state line, recordings and captions
// must read the same on every machine, whatever LC_NUMERIC a desktop sets.

#include <string>
#include <string_view>

namespace zelvora {

/// The shortest text that reads back to exactly this value; a float as that float, not widened.
[[nodiscard]] std::string formatShortest(float value);
[[nodiscard]] std::string formatShortest(double value);

enum class NumberParse { ok, malformed, outOfRange };

/// A whole word as a decimal number in general notation (digits, an optional fraction and
/// exponent, an optional leading minus). Out of range where the value overflows a double.
[[nodiscard]] NumberParse parseNumber(std::string_view word, double& out);
/// The same in plain fixed notation only (no exponent), as captions hold numbers.
[[nodiscard]] NumberParse parseFixed(std::string_view word, double& out);

}  // namespace zelvora

// SPDX-License-Identifier: MIT
#pragma once

// Statements of the handlers that can fail (an overflow, a conversion that does not fit, a caption
// that is not a number) are abandoned as a whole and the handler goes on with the next statement.
// These helpers do the failing operations and answer "nothing" instead of a value when they fail,
// so that a handler writes   if (auto v = toSingle(...)) target = *v;   and leaves the target as it
// was otherwise.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelvora {

/// A double rounded to single precision; fails on an overflow, an infinity or an invalid value.
std::optional<float> toSingle(double value);

/// Round to the nearest integer, an exact half going to the even neighbour; fails outside int32.
std::optional<std::int32_t> roundToInt32(double value);

/// Integer arithmetic that fails where its result does not fit its type.
std::optional<std::int16_t> toInt16(std::int64_t value);
std::optional<std::int32_t> toInt32(std::int64_t value);

/// A caption as a number: plain decimal notation, optionally signed, with or without a fraction.
/// Fails for anything else (empty text, letters, grouping, an exponent, infinity).
std::optional<double> parseDecimal(std::string_view text);

/// A whole, non-negative figure as plain decimal digits: no sign, grouping, separator or exponent.
/// Fails for a value that is negative, not finite or beyond what a double holds as a whole number.
std::optional<std::string> formatWhole(double value);

}  // namespace zelvora

// SPDX-License-Identifier: MIT
#include "core/checked.h"

#include <cfenv>
#include <cmath>
#include <limits>

#include "core/number_text.h"

namespace zelvora {

std::optional<float> toSingle(double value)
{
    if (!std::isfinite(value)) return std::nullopt;
    const float single = static_cast<float>(value);
    // A finite double can still be too large for a float: 1e39 fails here, while a tiny value such
    // as 1e-60 passes as zero.
    if (!std::isfinite(single)) return std::nullopt;
    return single;
}

std::optional<std::int32_t> roundToInt32(double value)
{
    if (!std::isfinite(value)) return std::nullopt;
    // nearbyint rounds in the current mode, which is never changed from round-to-nearest-even.
    const double rounded = std::nearbyint(value);
    // The range is checked after rounding: 2147483647.4 becomes 2147483647 and fits, 2147483647.5
    // goes to the even 2147483648 and fails.
    if (rounded < double(std::numeric_limits<std::int32_t>::min()) ||
        rounded > double(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

std::optional<std::int16_t> toInt16(std::int64_t value)
{
    // The caller has to do the arithmetic in a wider type first; a sum that has already wrapped
    // would pass unnoticed.
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

std::optional<std::int32_t> toInt32(std::int64_t value)
{
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<double> parseDecimal(std::string_view text)
{
    std::string_view digits = text;
    // Only this copy loses its sign; text keeps a minus for parseFixed to read. A second sign, as
    // in "+-5", fails in the loop.
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    bool seenDigit = false;
    bool seenPoint = false;
    for (char c : digits) {
        if (c >= '0' && c <= '9') {
            seenDigit = true;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            return std::nullopt;
        }
    }
    // Catches a lone point, with or without a sign.
    if (!seenDigit) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);
    double value = 0;
    if (parseFixed(text, value) != NumberParse::ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::string> formatWhole(double value)
{
    // 2^53: above it a double no longer holds every whole number.
    constexpr double largestExact = 9007199254740992.0;
    // Checked before the cast, which is undefined for a double outside the unsigned range. The
    // test precedes rounding, so -0.4 fails though it would round to zero; 2.5 gives "2".
    if (!std::isfinite(value) || value < 0 || value > largestExact) return std::nullopt;
    const auto whole = static_cast<std::uint64_t>(std::nearbyint(value));
    return std::to_string(whole);
}

}  // namespace zelvora

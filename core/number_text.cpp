// SPDX-License-Identifier: MIT
#include "core/number_text.h"

#include <charconv>
#include <system_error>

#include "core/portable_chars.h"

namespace zelvora {

namespace {

// Turns numbers into text and back through the portable conversions. Each float type has its own
// instance, so 0.1f reads "0.1" without digits gained by widening. Parsing writes `out` only on
// success.
template <typename T>
std::string shortest(T value)
{
    char buf[64];
    const auto r = portable::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

NumberParse parse(std::string_view word, double& out, std::chars_format format)
{
    double value = 0;
    const auto [end, ec] = portable::from_chars(word.data(), word.data() + word.size(), value, format);
    // Tested before the range error, so an overflowing number with trailing characters, such as
    // "1e999x", is malformed.
    if (word.empty() || end != word.data() + word.size()) return NumberParse::malformed;
    if (ec == std::errc::result_out_of_range) return NumberParse::outOfRange;
    if (ec != std::errc()) return NumberParse::malformed;
    out = value;
    return NumberParse::ok;
}

}  // namespace

std::string formatShortest(float value) { return shortest(value); }
std::string formatShortest(double value) { return shortest(value); }

NumberParse parseNumber(std::string_view word, double& out) { return parse(word, out, std::chars_format::general); }
// "1e3" is malformed here, as parsing stops at the 'e'; parseNumber gives 1000.
NumberParse parseFixed(std::string_view word, double& out) { return parse(word, out, std::chars_format::fixed); }

}  // namespace zelvora

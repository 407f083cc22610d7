// SPDX-License-Identifier: MIT
#include "core/portable_chars.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace zelvora::portable {

namespace {

template <typename T>
T readBack(const char* text);
template <>
float readBack<float>(const char* text) { return std::strtof(text, nullptr); }
template <>
double readBack<double>(const char* text) { return std::strtod(text, nullptr); }

/// printf and strtod speak the locale's decimal point; we always write and read '.'.
char localePoint()
{
    const char* point = std::localeconv()->decimal_point;
    return (point && point[0]) ? point[0] : '.';
}

void toLocale(std::string& s)
{
    const char point = localePoint();
    if (point != '.')
        for (char& c : s)
            if (c == '.') c = point;
}

std::string fromLocale(const char* s)
{
    std::string out(s);
    const char point = localePoint();
    if (point != '.')
        for (char& c : out)
            if (c == point) c = '.';
    return out;
}

/// The shortest digits that read back to `value` (positive, finite), as "%.*e" gives them:
/// the digits without point and the decimal exponent of the first one.
template <typename T>
void shortestDigits(T value, std::string& digits, int& exponent)
{
    constexpr int maxDigits = sizeof(T) == 4 ? 9 : 17;
    char buf[64];
    for (int n = 1; n <= maxDigits; ++n) {
        std::snprintf(buf, sizeof buf, "%.*e", n - 1, double(value));
        if (readBack<T>(buf) == value || n == maxDigits) break;
    }
    // buf is d[.ddd]e[+-]xx in the locale's notation.
    const char* e = std::strchr(buf, 'e');
    digits.clear();
    for (const char* p = buf; p != e; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    exponent = std::atoi(e + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

template <typename T>
std::to_chars_result shortest(char* first, char* last, T value)
{
    std::string text;
    if (std::signbit(value)) text += '-';
    if (std::isnan(value)) {
        text = std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        text += "inf";
    } else if (value == 0) {
        text += '0';
    } else {
        std::string digits;
        int exp = 0;
        shortestDigits(std::fabs(value), digits, exp);
        const int n = int(digits.size());

        std::string sci = digits.substr(0, 1);
        if (n > 1) sci += '.' + digits.substr(1);
        char e[16];
        std::snprintf(e, sizeof e, "e%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
        sci += e;

        // Fixed notation prints the value itself to as many places as the digits need; a large
        // whole number is then written out exactly, as the library does.
        const int places = std::max(0, n - 1 - exp);
        char fixedBuf[400];
        std::snprintf(fixedBuf, sizeof fixedBuf, "%.*f", places, double(std::fabs(value)));
        const std::string fixed = fromLocale(fixedBuf);

        text += fixed.size() <= sci.size() ? fixed : sci;
    }
    if (std::size_t(last - first) < text.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

bool startsWithNoCase(const char* p, const char* last, const char* word)
{
    for (; *word; ++word, ++p)
        if (p == last || (*p | 0x20) != *word) return false;
    return true;
}

}  // namespace

std::to_chars_result fallbackToChars(char* first, char* last, float value) { return shortest(first, last, value); }
std::to_chars_result fallbackToChars(char* first, char* last, double value) { return shortest(first, last, value); }

std::from_chars_result fallbackFromChars(const char* first, const char* last, double& value, std::chars_format format)
{
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;

    // Infinity and not-a-number, as the library spells them.
    if (startsWithNoCase(p, last, "inf")) {
        const char* end = p + 3;
        if (startsWithNoCase(p, last, "infinity")) end = p + 8;
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return {end, std::errc()};
    }
    if (startsWithNoCase(p, last, "nan")) {
        const char* end = p + 3;
        if (end != last && *end == '(') {
            const char* q = end + 1;
            while (q != last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
            if (q != last && *q == ')') end = q + 1;
        }
        value = negative ? -std::nan("") : std::nan("");
        return {end, std::errc()};
    }

    // The longest prefix that is a decimal number: digits, an optional point, digits, and an
    // exponent only where the format allows one and it has digits.
    const char* q = p;
    bool anyDigit = false, nonZero = false;
    while (q != last && *q >= '0' && *q <= '9') nonZero |= *q++ != '0', anyDigit = true;
    if (q != last && *q == '.') {
        ++q;
        while (q != last && *q >= '0' && *q <= '9') nonZero |= *q++ != '0', anyDigit = true;
    }
    if (!anyDigit) return {first, std::errc::invalid_argument};
    const bool allowExponent = format != std::chars_format::fixed;
    bool hasExponent = false;
    if (allowExponent && q != last && (*q == 'e' || *q == 'E')) {
        const char* r = q + 1;
        if (r != last && (*r == '+' || *r == '-')) ++r;
        if (r != last && *r >= '0' && *r <= '9') {
            while (r != last && *r >= '0' && *r <= '9') ++r;
            q = r;
            hasExponent = true;
        }
    }
    if (format == std::chars_format::scientific && !hasExponent) return {first, std::errc::invalid_argument};

    std::string text(first, q);
    toLocale(text);
    errno = 0;
    const double parsed = std::strtod(text.c_str(), nullptr);
    // Too large, or a non-zero number that rounds to zero: out of range, the value left alone.
    if (std::isinf(parsed) || (parsed == 0 && nonZero)) return {q, std::errc::result_out_of_range};
    value = parsed;
    return {q, std::errc()};
}

#if defined(__cpp_lib_to_chars)
std::to_chars_result to_chars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
std::to_chars_result to_chars(char* first, char* last, double value) { return std::to_chars(first, last, value); }
std::from_chars_result from_chars(const char* first, const char* last, double& value, std::chars_format format)
{
    return std::from_chars(first, last, value, format);
}
#else
std::to_chars_result to_chars(char* first, char* last, float value) { return fallbackToChars(first, last, value); }
std::to_chars_result to_chars(char* first, char* last, double value) { return fallbackToChars(first, last, value); }
std::from_chars_result from_chars(const char* first, const char* last, double& value, std::chars_format format)
{
    return fallbackFromChars(first, last, value, format);
}
#endif

}  // namespace zelvora::portable

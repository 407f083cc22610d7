// SPDX-License-Identifier: MIT
#include "words/number_format.h"

#include <algorithm>
#include <cmath>

namespace zelvora {

namespace {
// Turns times, speeds, sizes and percentages into display text. The functions work on whole units,
// so the digits come from integer division and remainder, with only the decimal mark or percent
// spacing depending on the language. Negative times, speeds and sizes are shown as zero;
// percentages keep their sign.
char decimalMark(Language language) { return language == Language::de ? ',' : '.'; }

std::string twoDigits(std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }
}  // namespace

std::string simulatedTimeText(std::int64_t ms, Language language)
{
    // 65399 ms gives 653 tenths, shown as "1:05,3" in German. Minutes run on past 59, as there is
    // no hours field.
    const std::int64_t tenths = std::max<std::int64_t>(0, ms) / 100;
    return std::to_string(tenths / 600) + ':' + twoDigits(tenths / 10 % 60) + decimalMark(language) +
           std::to_string(tenths % 10);
}

std::string clockText(std::int64_t ms)
{
    const std::int64_t s = std::max<std::int64_t>(0, ms) / 1000;
    return std::to_string(s / 60) + ':' + twoDigits(s % 60);
}

std::string speedFactorText(int percent, Language language)
{
    // Hundredths at most (the speeds are quarters of real time and their multiples).
    const int p = std::max(0, percent);
    std::string text = std::to_string(p / 100);
    if (p % 100 != 0) {
        std::string fraction = twoDigits(p % 100);
        // 150 gives "50", cut to "5" for "1,5×"; 105 keeps its leading zero as "1,05×".
        if (fraction.back() == '0') fraction.pop_back();
        text += decimalMark(language) + fraction;
    }
    return text + "×";
}

std::string mebibytesText(double bytes, Language language)
{
    const double tenths = bytes > 0 ? std::round(bytes / 1048576.0 * 10.0) : 0;
    // Capped before the cast, because converting a double outside the integer's range is
    // undefined.
    const long long t = tenths < 1e15 ? (long long)tenths : (long long)1e15;
    std::string text = std::to_string(t / 10);
    if (t % 10 != 0) text += decimalMark(language) + std::to_string(t % 10);
    return text;
}

std::string percentText(long long percent, Language language)
{
    return std::to_string(percent) + (language == Language::de ? " %" : "%");
}

}  // namespace zelvora

// SPDX-License-Identifier: MIT
#include "words/number_format.h"

#include <algorithm>

namespace zelvora {

namespace {
char decimalMark(Language language) { return language == Language::de ? ',' : '.'; }

std::string twoDigits(std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }
}  // namespace

std::string simulatedTimeText(std::int64_t ms, Language language)
{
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
        if (fraction.back() == '0') fraction.pop_back();
        text += decimalMark(language) + fraction;
    }
    return text + "×";
}

std::string percentText(long long percent, Language language)
{
    return std::to_string(percent) + (language == Language::de ? " %" : "%");
}

}  // namespace zelvora

// SPDX-License-Identifier: MIT
#include "core/checked.h"

#include <cfloat>
#include <cmath>

#include <gtest/gtest.h>

namespace zelvora {

// Rounding to an integer sends an exact half to the even neighbour, and fails outside int32.
TEST(Checked, RoundsHalvesToEvenAndFailsOutsideInt32)
{
    const struct { double in; std::optional<std::int32_t> out; } cases[] = {
        {1342.5, 1342}, {997.5, 998}, {-0.5, 0}, {-1.5, -2}, {2.4999999, 2},
        {2147483647.0, 2147483647}, {2147483647.5, std::nullopt}, {-2147483648.5, -2147483648},
        {-2147483649.0, std::nullopt}, {NAN, std::nullopt}, {INFINITY, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(roundToInt32(c.in), c.out) << c.in;
}

// Single precision: a value beyond what a float holds is an overflow, not an infinity.
TEST(Checked, SingleFailsOnOverflowAndInvalid)
{
    EXPECT_EQ(toSingle(727.0), 727.0f);
    EXPECT_EQ(toSingle(double(FLT_MAX)), FLT_MAX);
    EXPECT_EQ(toSingle(1e39), std::nullopt);
    EXPECT_EQ(toSingle(-1e39), std::nullopt);
    EXPECT_EQ(toSingle(NAN), std::nullopt);
    EXPECT_EQ(toSingle(INFINITY), std::nullopt);
}

// A caption converts only when it is a plain decimal number.
TEST(Checked, CaptionsParseOnlyAsPlainDecimals)
{
    const struct { const char* text; std::optional<double> value; } cases[] = {
        {"0", 0}, {"81", 81}, {"1234567", 1234567}, {"12.5", 12.5}, {"-3", -3}, {"+4", 4},
        {"", std::nullopt}, {"abc", std::nullopt}, {"1,000", std::nullopt}, {"1e5", std::nullopt},
        {" 5", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {".", std::nullopt}, {"-", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseDecimal(c.text), c.value) << c.text;
}

TEST(Checked, FiguresAreWrittenAsPlainDigits)
{
    EXPECT_EQ(formatWhole(0), "0");
    EXPECT_EQ(formatWhole(81), "81");
    EXPECT_EQ(formatWhole(1e15), "1000000000000000");
    EXPECT_EQ(formatWhole(-1), std::nullopt);
    EXPECT_EQ(formatWhole(1e300), std::nullopt);
}

TEST(Checked, IntegerRanges)
{
    EXPECT_EQ(toInt16(32767), 32767);
    EXPECT_EQ(toInt16(32768), std::nullopt);
    EXPECT_EQ(toInt16(-32769), std::nullopt);
    EXPECT_EQ(toInt32(2147483648LL), std::nullopt);
}

}  // namespace zelvora

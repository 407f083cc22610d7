// SPDX-License-Identifier: MIT
// The WebAssembly build writes and reads numbers with the fallback; here, where the library has
// floating-point to_chars and from_chars, the fallback must give exactly what the library gives.
#include "core/portable_chars.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace zelvora::portable {

namespace {

template <typename T>
std::string library(T v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

template <typename T>
std::string fallback(T v)
{
    char buf[64];
    const auto r = fallbackToChars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

/// Both readers on the same text: the same end, the same error, the same bits.
void expectSameReading(const std::string& text, std::chars_format format)
{
    double a = 42, b = 42;
    const auto ra = std::from_chars(text.data(), text.data() + text.size(), a, format);
    const auto rb = fallbackFromChars(text.data(), text.data() + text.size(), b, format);
    EXPECT_EQ(ra.ptr - text.data(), rb.ptr - text.data()) << '"' << text << '"';
    EXPECT_EQ(int(ra.ec), int(rb.ec)) << '"' << text << '"';
    if (ra.ec == std::errc() && a == a) {
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << '"' << text << '"';
    }
}

}  // namespace

// The shortest text, fixed or exponent notation, whole numbers written out, signed zero, the limits.
TEST(PortableChars, WritesWhatTheLibraryWrites)
{
    for (double d : {0.0, -0.0, 1.0, 0.1, 100.0, 1e6, 1e22, 1e23, 123456789.0, 1.5e-5, 0.001, 1e-7, 5e-324,
                     2.2250738585072014e-308, 1.7976931348623157e308, 4503599627370497.0, 700.0 / 3.0})
        EXPECT_EQ(fallback(d), library(d)) << library(d);
    for (float f : {0.0f, -0.0f, 0.3f, 7520.5f, 1e6f, 123456792.0f, 16777216.0f, 1.5e-5f, 3.4028235e38f, 1e-45f,
                    1.17549435e-38f, 1247.0f / 7.0f})
        EXPECT_EQ(fallback(f), library(f)) << library(f);
}

// Random bit patterns and random coordinates in twips, each written and read back by both.
TEST(PortableChars, AgreesOnRandomValues)
{
    std::mt19937_64 rng(20261218);
    int mismatches = 0;
    for (int i = 0; i < 100000 && mismatches < 5; ++i) {
        const std::uint64_t bits = rng();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (i % 2) d = double(std::int64_t(bits % 4000000) - 2000000) / double(1 << (bits >> 60));
        const std::uint32_t fbits = std::uint32_t(bits >> 17);
        float f;
        std::memcpy(&f, &fbits, sizeof f);
        if (i % 3 == 0) f = float(d);
        if (fallback(d) != library(d)) ++mismatches, ADD_FAILURE() << "double " << library(d);
        if (fallback(f) != library(f)) ++mismatches, ADD_FAILURE() << "float " << library(f);
        expectSameReading(library(d), std::chars_format::general);
    }
}

// Where a number ends, and what is out of range or no number at all.
TEST(PortableChars, ReadsWhatTheLibraryReads)
{
    const char* texts[] = {"0", "-0", "12", "00012", "7520.5", ".5", "5.", "-.5e-2", "1e5", "1E5", "1e", "1e+",
                           "1.e5", "1.2.3", "0x10", "+1", "", "-", ".", "e5", "1e-400", "1e-310", "4.9e-324",
                           "2e-324", "1e309", "1.7976931348623159e308", "1e99999999999", "inf", "-infinity",
                           "INF", "nan", "NaN", "nan(abc)", "nan(", "12abc", " 5"};
    for (const char* t : texts)
        for (auto format : {std::chars_format::general, std::chars_format::fixed})
            expectSameReading(t, format);
}

}  // namespace zelvora::portable

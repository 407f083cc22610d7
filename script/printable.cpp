// SPDX-License-Identifier: MIT
#include "script/printable.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace zelvora {

namespace {

}  // namespace

std::size_t utf8SequenceLength(std::string_view s, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    std::size_t n = 0;
    unsigned lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) n = 2;
    else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}

namespace {

/// The code point of a valid UTF-8 sequence of `n` bytes.
char32_t decode(std::string_view s, std::size_t i, std::size_t n)
{
    const auto byte = [&](std::size_t k) { return char32_t(static_cast<unsigned char>(s[i + k])); };
    if (n == 2) return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    if (n == 3) return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
}

struct Range {
    char32_t first, last;
};

constexpr Range hidden[] = {
#include "script/hidden_characters.inc"
};

/// Valid, but a terminal acts on it or shows nothing for it, or nobody can tell what it is: the
/// controls, the format and direction marks, the separators, private use and unassigned.
bool invisible(char32_t c)
{
    const Range* end = std::end(hidden);
    const Range* r = std::upper_bound(std::begin(hidden), end, c, [](char32_t v, const Range& x) { return v < x.first; });
    return r != std::begin(hidden) && c <= (r - 1)->last;
}

}  // namespace

std::string printable(std::string_view word, std::size_t maxCharacters)
{
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < word.size();) {
        if (characters == maxCharacters) {
            out += "...";
            break;
        }
        const unsigned char c = static_cast<unsigned char>(word[i]);
        if (c == '\\') {
            // Escaped itself, so that a name holding the text \x1b differs from one holding ESC.
            out += "\\\\";
            ++i;
        } else if (c >= 0x20 && c < 0x7F) {
            out += char(c);
            ++i;
        } else if (std::size_t n = c >= 0x80 ? utf8SequenceLength(word, i) : 0; n > 0) {
            const char32_t code = decode(word, i, n);
            if (code >= 0x80 && code <= 0x9F) {
                // C1 controls as the bytes they are, as every other control.
                for (std::size_t k = 0; k < n; ++k) {
                    char buf[5];
                    std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(word[i + k]));
                    out += buf;
                }
            } else if (invisible(code)) {
                char buf[16];
                if (code > 0xFFFF) std::snprintf(buf, sizeof buf, "\\U%08x", unsigned(code));
                else std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(code));
                out += buf;
            } else {
                out.append(word.substr(i, n));
            }
            i += n;
        } else {
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
            ++i;
        }
        ++characters;
    }
    return out;
}

const char* printableUnicodeVersion() { return ZELVORA_UNICODE_VERSION; }

}  // namespace zelvora

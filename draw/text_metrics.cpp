// SPDX-License-Identifier: MIT
#include "draw/text_metrics.h"

#include <cstdint>

namespace zelvora::draw {

namespace {

struct Face {
    std::int64_t unitsPerEm;
    std::int64_t ascender;
};

// Liberation Sans (regular and bold alike) and EB Garamond Bold, from their horizontal headers.
constexpr Face liberationSans{2048, 1854};
constexpr Face ebGaramondBold{1000, 710};

const Face& faceOf(FontRole role) { return role == FontRole::title ? ebGaramondBold : liberationSans; }

/// Advance widths of EB Garamond Bold in font units, for the letters a title is made of.
std::int64_t standInAdvance(char32_t c)
{
    switch (c) {
    case U'D': return 736;
    case U'e': return 400;
    case U'm': return 754;
    case U'o': return 512;
    default: return -1;
    }
}

}  // namespace

double ascentPx(FontRole role, int sizePx)
{
    const Face& face = faceOf(role);
    // Sixty-fourths of a pixel, rounded half up.
    const std::int64_t scaled = face.ascender * sizePx * 64;
    return double((2 * scaled + face.unitsPerEm) / (2 * face.unitsPerEm)) / 64.0;
}

double standInSpacing(std::string_view text, int sizePx, double widthPx)
{
    std::int64_t natural = 0;  // sixty-fourths of a pixel
    int glyphs = 0;
    for (const char c : text) {
        // The title is plain ASCII; anything else is left unspaced.
        const std::int64_t advance = standInAdvance(char32_t(static_cast<unsigned char>(c)));
        if (advance < 0) return 0;
        natural += advance * sizePx * 64 / ebGaramondBold.unitsPerEm;
        ++glyphs;
    }
    if (glyphs == 0) return 0;
    return (widthPx - double(natural) / 64.0) / double(glyphs);
}

}  // namespace zelvora::draw

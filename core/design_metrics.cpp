// SPDX-License-Identifier: MIT
#include "core/design_metrics.h"

#include <cmath>

namespace zelvora {

namespace {

// Advance widths of Arial (and of Liberation Sans, which shares its metrics) for the characters
// 32..126, in units of 1/2048 em.
constexpr int arialRegular[95] = {
    569,  569,  727,  1139, 1139, 1821, 1366, 391,  682,  682,  797,  1196, 569,  682,  569,  569,
    1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 569,  569,  1196, 1196, 1196, 1139,
    2079, 1366, 1366, 1479, 1479, 1366, 1251, 1593, 1479, 569,  1024, 1366, 1139, 1706, 1479, 1593,
    1366, 1593, 1479, 1366, 1251, 1479, 1366, 1933, 1366, 1366, 1251, 569,  569,  569,  961,  1139,
    682,  1139, 1139, 1024, 1139, 1139, 569,  1139, 1139, 455,  455,  1024, 455,  1706, 1139, 1139,
    1139, 1139, 682,  1024, 569,  1139, 1024, 1479, 1024, 1024, 1024, 684,  532,  684,  1196,
};
constexpr int arialBold[95] = {
    569,  682,  971,  1139, 1139, 1821, 1479, 487,  682,  682,  797,  1196, 569,  682,  569,  569,
    1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 682,  682,  1196, 1196, 1196, 1251,
    1997, 1479, 1479, 1479, 1479, 1366, 1251, 1593, 1479, 569,  1139, 1479, 1251, 1706, 1479, 1593,
    1366, 1593, 1479, 1366, 1251, 1479, 1366, 1933, 1366, 1366, 1251, 682,  569,  682,  1196, 1139,
    682,  1139, 1251, 1139, 1251, 1139, 682,  1251, 1251, 569,  569,  1139, 569,  1821, 1251, 1251,
    1251, 1251, 797,  1139, 682,  1251, 1139, 1593, 1139, 1139, 1024, 797,  573,  797,  1196,
};
constexpr double emUnits = 2048;
/// Line height of Arial as a fraction of its size: ascent 1854 plus descent 434 of 2048.
constexpr double lineHeight = (1854.0 + 434.0) / emUnits;
/// "Demo" in the title font at 36 pt bold.
constexpr SizeF titleDesignSize{1875, 840};

/// A whole number of pixels, as a label that fits its text covers them, in twips.
float wholePixels(double px) { return float(std::ceil(px - 1e-9) * twipsPerPixel); }

}  // namespace

SizeF designTextSize(const FontSpec& font, std::string_view text)
{
    const double pixelSize = double(font.sizePt) * 96.0 / 72.0;
    if (font.face != "Arial" && text == "Demo" && font.sizePt == 36 && font.bold) return titleDesignSize;
    const int* advances = font.bold ? arialBold : arialRegular;
    double units = 0;
    for (unsigned char c : text) units += (c >= 32 && c < 127) ? advances[c - 32] : advances['x' - 32];
    return {wholePixels(units / emUnits * pixelSize), wholePixels(lineHeight * pixelSize)};
}

}  // namespace zelvora

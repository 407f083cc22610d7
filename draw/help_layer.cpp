// SPDX-License-Identifier: MIT
#include "draw/help_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/design_metrics.h"
#include "draw/help_style.h"
#include "draw/text_metrics.h"
#include "words/words.h"

namespace zelvora::draw {

namespace {

/// Advance widths of Liberation Sans in 1/2048 em for the letters beyond ASCII the help's words
/// use, regular and bold; ASCII comes from the design's own tables.
int wideAdvance(char32_t c, bool bold)
{
    switch (c) {
    case U'°': return 819;
    case U'×': return 1196;
    case U'ß': return 1251;
    case U'ä': return 1139;
    case U'ö': case U'ü': return bold ? 1251 : 1139;
    case U'Ä': return bold ? 1479 : 1366;
    case U'Ö': return 1593;
    case U'Ü': return 1479;
    case U'←': case U'→': case U'…': return 2048;
    case U'↑': case U'↓': return 1024;
    case U'„': case U'“': return bold ? 1024 : 682;
    case U'–': return 1139;
    default: return bold ? 1139 : 1024;  // an x
    }
}

/// The width of a text in the help's face, whole pixels, as its glyphs' advances add up.
int widthPx(std::string_view utf8, int px, bool bold)
{
    std::string ascii;
    double wide = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            ascii += char(b);
            ++i;
            continue;
        }
        const int n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        char32_t c = b & (0x7F >> n);
        for (int k = 1; k < n && i + std::size_t(k) < utf8.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + std::size_t(k)]) & 0x3F);
        wide += wideAdvance(c, bold) / 2048.0 * px;
        i += std::size_t(n);
    }
    const FontSpec font{"Arial", float(px) * 0.75f, bold};
    const double asciiPx = ascii.empty() ? 0 : double(designTextSize(font, ascii).width) / twipsPerPixel;
    return int(std::ceil(asciiPx + wide - 1e-9));
}

/// A line of the face: its ascent and descent, each rounded to whole pixels.
int lineHeightPx(int px) { return int(std::lround(1854.0 * px / 2048)) + int(std::lround(434.0 * px / 2048)); }

class Out {
public:
    Out(HelpPanel& panel, double ratio) : list_(panel.list), r_(ratio) {}
    /// A text with its pen at x and its line's top at y, logical pixels; the baseline a whole
    /// pixel below the top.
    void text(std::string_view words, int x, int y, int px, bool bold, std::uint32_t colour)
    {
        Command c;
        c.op = Op::text;
        c.flags = bold ? std::uint32_t(Flag::bold) : 0u;
        c.role = std::uint32_t(FontRole::help);
        c.line = colour;
        c.ref = std::uint32_t(list_.strings.size());
        c.bytes = std::uint32_t(words.size());
        list_.strings += words;
        c.pen = px;
        c.scale = r_;
        c.ascent = ascentPx(FontRole::help, px);
        c.x = x * r_;
        c.y = (y + std::lround(1854.0 * px / 2048) - c.ascent) * r_;
        c.w = widthPx(words, px, bold);
        c.h = lineHeightPx(px);
        c.reach = std::uint32_t(std::ceil(2 * r_));
        list_.commands.push_back(c);
    }
    void panel(int width, int height)
    {
        Command c;
        c.op = Op::roundedRect;
        c.flags = antialiased;
        c.fill = helpStyle::background;
        c.line = helpStyle::border;
        c.pen = helpStyle::borderWidth * r_;
        c.spacing = helpStyle::cornerRadius * r_;
        // The edge's centre line half its width inside the panel.
        const double inset = helpStyle::borderWidth / 2.0;
        c.x = inset * r_, c.y = inset * r_, c.w = (width - 2 * inset) * r_, c.h = (height - 2 * inset) * r_;
        c.reach = std::uint32_t(std::ceil(c.pen / 2 + 1));
        list_.commands.push_back(c);
    }

private:
    DisplayList& list_;
    double r_;
};

}  // namespace

std::string helpKeysText(const HelpRow& row)
{
    std::string keys;
    for (std::string_view k : row.keys) {
        if (!keys.empty()) keys += ", ";
        keys += tr(k);
    }
    return keys;
}

HelpPanel drawHelp(double ratio)
{
    using namespace helpStyle;
    const std::string_view title = tr(helpTitle());
    int keyWidth = 0, whatWidth = 0;
    for (const HelpRow& row : helpRows()) {
        keyWidth = std::max(keyWidth, widthPx(helpKeysText(row), bodyPx, true));
        whatWidth = std::max(whatWidth, widthPx(tr(row.what), bodyPx, false));
    }
    const int rows = int(helpRows().size());
    HelpPanel help;
    help.width = std::max(keyWidth + columnGap + whatWidth, widthPx(title, titlePx, true)) + 2 * padding;
    help.height = lineHeightPx(titlePx) + titleGap + rows * lineHeightPx(bodyPx) + 2 * padding;
    help.list.ratio = ratio;
    help.list.deviceWidth = int(std::lround(help.width * ratio));
    help.list.deviceHeight = int(std::lround(help.height * ratio));

    Out out(help, ratio);
    out.panel(help.width, help.height);
    int y = padding;
    out.text(title, padding, y, titlePx, true, helpStyle::title);
    y += lineHeightPx(titlePx) + titleGap;
    for (const HelpRow& row : helpRows()) {
        out.text(helpKeysText(row), padding, y, bodyPx, true, helpStyle::text);
        out.text(tr(row.what), padding + keyWidth + columnGap, y, bodyPx, false, helpStyle::text);
        y += lineHeightPx(bodyPx);
    }
    Layer layer;
    layer.count = std::uint32_t(help.list.commands.size());
    layer.revision = 1;
    help.list.layers.assign(1, layer);
    return help;
}

}  // namespace zelvora::draw

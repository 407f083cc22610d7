// SPDX-License-Identifier: MIT
#pragma once

// A chart as plain drawing data in device pixels: axes, ticks, polylines, marks and text runs,
// in paint order. The hosts only execute it (QPainter in the window, the canvas in the page) and
// the SVG writer writes it out; none of them decides a colour, a size, a position or an order.

#include <cstdint>
#include <string>
#include <vector>

namespace zelvora {

/// 0xRRGGBB.
using Rgb = std::uint32_t;

struct ChartItem {
    enum class Kind : std::uint8_t { rect, line, polyline, text, ellipse };
    enum class Dash : std::uint8_t { solid, dashed };
    enum class Anchor : std::uint8_t { start, middle, end };
    Kind kind = Kind::rect;
    Rgb colour = 0;
    Dash dash = Dash::solid;
    Anchor anchor = Anchor::start;
    bool bold = false;
    /// A rectangle's or an ellipse's box (left, top, width, height in x, y, x2, y2); a line's two
    /// ends (x, y) and (x2, y2); a text's pen at its baseline (x, y).
    float x = 0, y = 0, x2 = 0, y2 = 0;
    float width = 1;   ///< a line's width; a text's size (the font's em); an ellipse's outline width
    Rgb outline = 0;   ///< an ellipse's outline (its centre line round the box), where `width` > 0
    std::uint32_t first = 0, count = 0;  ///< a polyline's points in ChartView::points
    std::string text;
};

struct ChartView {
    float width = 0, height = 0;  ///< device pixels
    float ratio = 1;              ///< device pixels per CSS pixel
    Rgb background = 0xFFFFFF;
    std::vector<ChartItem> items;
    std::vector<float> points;  ///< x, y pairs of the polylines
    /// The cursor at the moment shown, where there is one: the last item. It moves on its own (a
    /// host may keep the picture under it and draw only the cursor anew).
    bool hasCursor = false;
};

}  // namespace zelvora

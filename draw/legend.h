// SPDX-License-Identifier: MIT
#pragma once

// What the scene shows and what the two columns compare, in German on screen: each symbol of the
// field and the map made by the scene's own drawing (the display list's commands for a node, the
// car, a cell and the map's paths, at the scene's scale, only moved into the legend), with its
// meaning, then a short explanation of the two approaches. Laid out in CSS pixels at a width, the
// text broken into lines by the panel font's own advance widths (the same metrics the labels are
// laid out with), never measured by a host.

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/frm_main.h"
#include "draw/chart_view.h"
#include "draw/display_list.h"

namespace zelvora {

struct LegendRequest {
    float width = 0;       ///< CSS pixels
    float ratio = 1;       ///< device pixels per CSS pixel
    double sceneScale = 1; ///< the scene's logical pixels per design pixel, so symbols show at its size
};

/// The legend's symbols, top to bottom.
enum class LegendSymbol : std::uint8_t { node, leader, nearest, car, cell, trail, track };
inline constexpr std::size_t legendSymbolCount = 7;

struct LegendView {
    /// The words, the background and the size; the view's height is what the legend needs.
    ChartView words;
    /// The symbols as the scene's drawer makes them, in the legend's device pixels: the scene
    /// layer only, painted over `words` by the host's scene painter.
    draw::DisplayList symbols;
    /// A symbol's commands are symbols.commands[first[s]] to before [first[s + 1]].
    std::array<std::uint32_t, legendSymbolCount + 1> first{};
    /// How far (device pixels) a symbol's commands lie from where the scene draws the same thing:
    /// from the field's layer for a node, from the scene for the car, from the map's inner area
    /// for the marks of a path. A cell is a small piece of one and lies at its own place.
    struct Move {
        double x = 0, y = 0;
    };
    std::array<Move, legendSymbolCount> moved{};
};

/// The legend and the explanation.
[[nodiscard]] LegendView drawLegend(const FrmMain& form, const LegendRequest& request);

}  // namespace zelvora

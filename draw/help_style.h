// SPDX-License-Identifier: MIT
#pragma once

// How the help over the scene looks, in both hosts: the design's face (the page ships it, the
// window finds it installed), a body and a title size, a paper-white panel with a navy edge.

#include <cstdint>
#include <string_view>

namespace zelvora::helpStyle {

inline constexpr std::string_view family = "Liberation Sans";
inline constexpr int bodyPx = 15;
inline constexpr int titlePx = 19;
inline constexpr int padding = 18;      ///< inside the edge, pixels
inline constexpr int columnGap = 24;    ///< between the keys and what they do
inline constexpr int titleGap = 10;     ///< below the title
inline constexpr int cornerRadius = 8;
inline constexpr int borderWidth = 2;
inline constexpr std::uint32_t background = 0xFFFFF4;  ///< 0xRRGGBB
inline constexpr std::uint32_t border = 0x000080;
inline constexpr std::uint32_t title = 0x000080;
inline constexpr std::uint32_t text = 0x000000;

}  // namespace zelvora::helpStyle

// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace zelvora {

/// A colour written 0xBBGGRR: blue in the high byte, red in the low byte.
using Colour = std::uint32_t;

namespace colour {
inline constexpr Colour white = 0xFFFFFF;
inline constexpr Colour black = 0x000000;
inline constexpr Colour navy = 0x800000;
inline constexpr Colour yellow = 0x00FFFF;
inline constexpr Colour grey = 0x808080;
inline constexpr Colour lightGrey = 0xEAEAEA;
inline constexpr Colour darkRed = 0x000080;
/// The system's window-background colour in the standard scheme.
inline constexpr Colour windowBackground = white;
}  // namespace colour

/// Every position and size is in twips: 1440 to the inch, 15 to a logical pixel.
inline constexpr float twipsPerPixel = 15.0f;

/// A control covers left..left+width by top..top+height, held in single precision.
struct RectF {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;

    [[nodiscard]] double right() const { return double(left) + double(width); }
    [[nodiscard]] double bottom() const { return double(top) + double(height); }
    /// Half-open: the right and bottom edges belong to the neighbour.
    [[nodiscard]] bool contains(double x, double y) const {
        return x >= left && x < right() && y >= top && y < bottom();
    }
    [[nodiscard]] bool intersects(const RectF& o) const {
        return double(left) < o.right() && double(o.left) < right() && double(top) < o.bottom() &&
               double(o.top) < bottom();
    }
    [[nodiscard]] RectF translated(float dx, float dy) const {
        return {float(double(left) + dx), float(double(top) + dy), width, height};
    }
    friend bool operator==(const RectF&, const RectF&) = default;
};

struct SizeF {
    float width = 0;
    float height = 0;
};

}  // namespace zelvora

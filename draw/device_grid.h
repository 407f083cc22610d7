// SPDX-License-Identifier: MIT
#pragma once

// Where the model's twips land on the screen, in device pixels. At the design's own scale every
// edge falls on a whole logical pixel, exactly as the design was drawn; at any other scale on a
// whole device pixel, so that edges, outlines and stripes stay sharp instead of smearing over two
// pixels.

#include <algorithm>
#include <cmath>

#include "core/types.h"

namespace zelvora::draw {

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    [[nodiscard]] double right() const { return x + w; }
    [[nodiscard]] double bottom() const { return y + h; }
    friend bool operator==(const Box&, const Box&) = default;
};

/// A coordinate on the device pixel boundary nearest to it, a half up: where an edge that is not
/// antialiased lands, taking the device pixels whose centres it covers.
[[nodiscard]] inline double pixelEdge(double x)
{
    const double below = std::floor(x);
    return x - below >= 0.5 ? below + 1 : below;
}
/// A box on whole device pixels, each edge by `pixelEdge`: what a fill or a clip without
/// antialiasing covers.
[[nodiscard]] inline Box onPixels(const Box& b)
{
    const double left = pixelEdge(b.x), top = pixelEdge(b.y);
    return {left, top, pixelEdge(b.right()) - left, pixelEdge(b.bottom()) - top};
}

class DeviceGrid {
public:
    /// `scale`: logical pixels per design pixel; `ratio`: device pixels per logical pixel.
    DeviceGrid(double scale, double ratio) : scale_(scale), ratio_(ratio) {}

    [[nodiscard]] bool isDesignScale() const { return scale_ == 1.0; }
    [[nodiscard]] double scale() const { return scale_; }
    [[nodiscard]] double ratio() const { return ratio_; }
    /// Device pixels per design pixel.
    [[nodiscard]] double devicePerDesign() const { return scale_ * ratio_; }

    /// A coordinate in twips, in device pixels on the grid.
    [[nodiscard]] double edge(double twips) const
    {
        if (isDesignScale()) return std::round(twips / twipsPerPixel) * ratio_;
        return std::round(twips * devicePerDesign() / twipsPerPixel);
    }
    /// A rectangle in twips, each edge on the grid, moved by an origin on the grid already.
    [[nodiscard]] Box rect(const RectF& twips, double originX = 0, double originY = 0) const
    {
        const double left = edge(twips.left), top = edge(twips.top);
        return {originX + left, originY + top, edge(twips.right()) - left, edge(twips.bottom()) - top};
    }
    /// A width of whole design pixels (an outline, a pen, a stripe), at least one device pixel.
    [[nodiscard]] double width(double designPixels) const
    {
        if (isDesignScale()) return designPixels * ratio_;
        return std::max(1.0, std::round(designPixels * devicePerDesign()));
    }

private:
    double scale_;
    double ratio_;
};

}  // namespace zelvora::draw

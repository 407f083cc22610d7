// SPDX-License-Identifier: MIT
#pragma once

// Where the model's twips land on the screen. At the design's own scale every edge falls on a whole
// logical pixel, exactly as the design was drawn; at any other scale on a whole device pixel, so
// that edges, outlines and stripes stay sharp instead of smearing over two pixels.

#include <QPointF>
#include <QRectF>
#include <algorithm>
#include <cmath>

#include "core/types.h"

namespace zelvora {

class PixelGrid {
public:
    PixelGrid(double scale, double devicePixelRatio) : scale_(scale), ratio_(devicePixelRatio) {}

    [[nodiscard]] bool isDesignScale() const { return scale_ == 1.0; }
    [[nodiscard]] double scale() const { return scale_; }
    /// Device pixels per design pixel.
    [[nodiscard]] double devicePerDesign() const { return scale_ * ratio_; }

    /// A coordinate in twips as logical pixels on the grid.
    [[nodiscard]] double edge(double twips) const
    {
        if (isDesignScale()) return std::round(twips / twipsPerPixel);
        return std::round(twips * devicePerDesign() / twipsPerPixel) / ratio_;
    }
    /// A rectangle in twips, each edge on the grid, moved by an origin that is on the grid already.
    [[nodiscard]] QRectF rect(const RectF& twips, QPointF origin = {}) const
    {
        const double left = edge(twips.left), top = edge(twips.top);
        return {origin.x() + left, origin.y() + top, edge(twips.right()) - left, edge(twips.bottom()) - top};
    }
    /// A width of whole design pixels (an outline, a pen, a stripe), at least one device pixel.
    [[nodiscard]] double width(double designPixels) const
    {
        if (isDesignScale()) return designPixels;
        return std::max(1.0, std::round(designPixels * devicePerDesign())) / ratio_;
    }

private:
    double scale_;
    double ratio_;
};

}  // namespace zelvora

// SPDX-License-Identifier: MIT
#pragma once

// The controls of the window as plain data, each as the window's static description creates it.
// Positions are twips in the container's coordinates: the car, the nodes and the cells in field
// coordinates, the cell outlines in map coordinates, everything else in window coordinates.

#include <string>

#include "core/types.h"

namespace zelvora {

enum class ShapeKind { Rectangle, Circle };

/// A rectangle or a circle; a circle's diameter is the smaller side, centred in the rectangle.
/// The outline is drawn inside the rectangle.
struct Shape {
    RectF rect;
    ShapeKind kind = ShapeKind::Rectangle;
    bool outlined = true;
    Colour borderColor = colour::black;
    int borderWidthPx = 1;
    bool backOpaque = false;
    Colour backColor = colour::windowBackground;
    bool fillSolid = false;
    Colour fillColor = colour::black;
    bool visible = true;
};

struct FontSpec {
    std::string face;
    float sizePt = 0;
    bool bold = false;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

enum class Alignment { Left, Right };

/// A label with a transparent background. One that fits its text takes the size of its caption in
/// the font actually used; a right-aligned one keeps its right edge where the design put it.
struct Label {
    RectF rect;
    std::string caption;
    FontSpec font;
    Colour foreColor = colour::black;
    Alignment alignment = Alignment::Left;
    bool fitsText = false;
    float designRight = 0;  ///< design Left + Width, the edge a right-aligned label keeps
};

enum class Picture { Car, Logo, Stripes };

struct Image {
    RectF rect;
    Picture picture = Picture::Car;
    bool stretched = false;
};

/// A picture area: a container with its own coordinates that draws points and lines.
struct PictureBox {
    RectF rect;
    bool border = false;  ///< a thin single-line border, one pixel, inside the rectangle; its own
                          ///< coordinates start inside the border
    Colour backColor = colour::windowBackground;
    Colour foreColor = colour::black;
    int drawWidthPx = 1;
};

/// A mark drawn on a picture area, in its own twips.
struct Mark {
    enum class Kind { Point, Line };
    Kind kind = Kind::Point;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Colour color = colour::black;
    int widthPx = 1;
    friend bool operator==(const Mark&, const Mark&) = default;
};

struct Timer {
    int intervalMs = 0;
    bool enabled = false;
};

}  // namespace zelvora

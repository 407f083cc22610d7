// SPDX-License-Identifier: MIT
#pragma once

// The model's host in the Qt window: text measured in the fonts actually used, and the overview
// map's marks drawn once into a backing image that keeps them.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <cstdint>
#include <string_view>
#include <vector>

class QPainter;

#include "core/host.h"
#include "draw/scene_drawer.h"

namespace zelvora {

[[nodiscard]] QColor toQColor(Colour c);
/// The font a label asks for. One logical pixel is 15 twips, so a point is 4/3 of a pixel.
/// Where the title's face is missing, EB Garamond stands in: a serif with old-style figures.
[[nodiscard]] QFont toQFont(const FontSpec& wanted);
/// The font a label paints its caption in, `widthPx` wide: where the title's face is missing, the
/// stand-in is spaced out to the width the caption has in the named face.
[[nodiscard]] QFont toQFont(const FontSpec& wanted, std::string_view text, double widthPx);
/// Does the font on this machine have the design's advance widths (Arial, Liberation Sans)?
[[nodiscard]] bool isMetricCompatible(const FontSpec& wanted);
/// Is the title's face missing here, so that a stand-in takes its place?
[[nodiscard]] bool isStandIn(const FontSpec& wanted);
/// A rectangle in twips as whole logical pixels, each edge rounded to the nearest pixel.
[[nodiscard]] QRect toPixels(const RectF& twips);

/// What is drawn on the overview map: an image at device resolution that keeps every mark, so a
/// repaint of the map (after another window covered it, after minimising) loses nothing. It
/// follows the list's stream of marks: what came since the last list is painted on, and a stream
/// started anew (a jump in time, another scale or ratio) starts from a white image.
class MapCanvas {
public:
    /// Answers whether any pixel of the map changed: a trail point on the pixels of the one
    /// before, or a dot drawn once more where it is solid already, changes none.
    bool follow(const draw::DisplayList& list);
    [[nodiscard]] const QImage& image() const { return image_; }
    /// From now on a stream started anew begins from this picture rather than from white: the map
    /// as it stood when the drive's far past was forgotten, whose marks no stream holds any more.
    void keepAsBase() { base_ = image_; }

private:
    QImage image_;
    QImage base_;
    std::uint32_t revision_ = 0;
};

class QtHost : public Host {
public:
    SizeF measureText(const FontSpec& font, std::string_view text) const override;
    void drawOnMap(const Mark& mark) override;

    /// The scene as a display list, the map's marks in its stream.
    draw::SceneDrawer drawer = trusting();
    MapCanvas map;

private:
    static draw::SceneDrawer trusting()
    {
        draw::SceneDrawer d;
        d.trustDamage(true);
        return d;
    }
};

}  // namespace zelvora

// SPDX-License-Identifier: MIT
#pragma once

// The model's host in the Qt window: text measured in the fonts actually used, and the overview
// map's marks drawn once into a backing image that keeps them.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <functional>
#include <string_view>
#include <vector>

class QPainter;

#include "core/host.h"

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
/// repaint of the map (after another window covered it, after minimising) loses nothing. It also
/// keeps the marks themselves, so that a change of scale or of device-pixel ratio draws them anew
/// at the new resolution, sharp, instead of resampling the old picture.
class MapCanvas {
public:
    /// So many marks are kept to be drawn anew (about three hours of a running demo, 28 MiB);
    /// past that a change of scale resamples the picture, which still loses no mark.
    static constexpr std::size_t keptMarks = std::size_t(1) << 20;

    /// The inner area of the map in logical pixels at the view scale, at the screen's
    /// device-pixel ratio. A change keeps everything drawn.
    void setGeometry(QSizeF logicalSize, qreal devicePixelRatio, double scale = 1.0);
    /// Draws a mark; answers the area whose pixels it changed, in logical pixels of the map.
    QRect draw(const Mark& mark);
    [[nodiscard]] const QImage& image() const { return image_; }
    [[nodiscard]] double scale() const { return scale_; }

private:
    /// The area a mark covers, in logical pixels of the map; empty where it lies outside.
    [[nodiscard]] QRect bounds(const Mark& mark) const;
    void paintMark(QPainter& p, const Mark& mark) const;

    QImage image_;
    double scale_ = 1.0;
    std::vector<Mark> marks_;
    bool allKept_ = true;
};

class QtHost : public Host {
public:
    SizeF measureText(const FontSpec& font, std::string_view text) const override;
    void drawOnMap(const Mark& mark) override;

    MapCanvas map;
    /// Called with the area of the map (logical pixels of the map) that a mark touched.
    std::function<void(const QRect&)> onMapDrawn;
};

}  // namespace zelvora

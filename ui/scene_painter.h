// SPDX-License-Identifier: MIT
#pragma once

// Paints the window model, back to front: the window, the band, the striped frame, the logo, the
// labels, then the field with its cells, nodes and car, and in front the overview map. Under a view
// scale other than 1 everything is drawn at device resolution: shapes on the device-pixel grid, the
// text through the scaled transform, the car and the logo from their SVG.

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QRegion>
#include <QSvgRenderer>
#include <cstdint>
#include <vector>

#include "core/frm_main.h"
#include "ui/pixel_grid.h"

class QPainter;

namespace zelvora {

class MapCanvas;

/// Makes the car, the logo and the icon available under :/pictures.
void registerPictures();

class ScenePainter {
public:
    ScenePainter();
    /// Paints what lies in `exposed` (logical pixels of the window).
    void paint(QPainter& p, const FrmMain& form, const MapCanvas& map, const QRect& exposed);

    /// Device-independent pixels per 15 twips; 1 is the design's own picture.
    void setViewScale(double scale) { scale_ = scale; }
    [[nodiscard]] double viewScale() const { return scale_; }

    /// The overview map's inner area, where its own coordinates start, in logical pixels at 1:1.
    [[nodiscard]] static QRect mapInnerArea(const FrmMain& form);
    /// The same at the view scale, on the device-pixel grid of `devicePixelRatio`.
    [[nodiscard]] QRectF mapInnerBox(const FrmMain& form, double devicePixelRatio) const;
    /// The car's box in logical pixels of the window, before the field clips it: whole pixels that
    /// cover it on a screen of this device-pixel ratio.
    [[nodiscard]] QRect carBox(const FrmMain& form, qreal devicePixelRatio = 1.0) const;
    /// Where the car's picture lands, on the device-pixel grid: at a fractional ratio it can move
    /// by a device pixel inside the same box of whole logical pixels.
    [[nodiscard]] QRectF carPlace(const FrmMain& form, qreal devicePixelRatio = 1.0) const;
    /// A window rectangle in twips as the logical pixels it covers at the view scale, whole pixels
    /// wide enough to repaint it.
    [[nodiscard]] QRect toWindow(const RectF& twips) const;
    /// The area to repaint for what changed (logical pixels), rounded outward to edges that are
    /// whole pixels both logically and on a screen of this device-pixel ratio: every 4 logical
    /// pixels at 1.25 and 1.75, every 2 at 1.5, every pixel at a whole ratio. Each rectangle of a
    /// repaint is clipped on its own; an edge between two device pixels would be rounded by each
    /// clip, and a row or column along it could be left as it was.
    [[nodiscard]] static QRegion onDeviceGrid(const QRegion& changed, qreal devicePixelRatio);

private:
    void paintStripes(QPainter& p, const PixelGrid& grid, const Image& frame, const QRect& exposed) const;
    void paintCar(QPainter& p, const QRectF& box);
    void paintLogo(QPainter& p, const PixelGrid& grid, const QRectF& box);
    /// The field with its cells and nodes, without the car, redrawn when one of them changed.
    const QPixmap& fieldLayer(const FrmMain& form, const PixelGrid& grid, QSize deviceSize, qreal dpr);

    double scale_ = 1.0;
    QSvgRenderer car_;
    QSvgRenderer logoSvg_;
    QImage logo_;
    QPixmap carPixmap_;   ///< the car at the screen's resolution, drawn once per size
    QPixmap logoPixmap_;  ///< the logo from its SVG, where the bitmap would be resampled
    QPixmap fieldLayer_;
    std::vector<std::uint32_t> fieldLook_;  ///< what fieldLayer_ shows
    double fieldLayerScale_ = 0;            ///< and at which view scale
};

}  // namespace zelvora

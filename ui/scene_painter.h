// SPDX-License-Identifier: MIT
#pragma once

// Executes the scene's display list with QPainter, deciding nothing: every colour, edge, font and
// the paint order come from the list. It keeps the pictures at their device size: the car and the
// logo from their SVG, the logo's bitmap, and the field layer, drawn anew only when it changed.

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QRegion>
#include <QSvgRenderer>
#include <cstdint>

#include "draw/display_list.h"

class QPainter;

namespace zelvora {

struct RectF;

/// Makes the car, the logo and the icon available under :/pictures.
void registerPictures();

class ScenePainter {
public:
    ScenePainter();
    /// Paints what of `list` lies in `exposed` (logical pixels of the scene); `marks` is the
    /// picture of the map's marks at the list's size.
    void paint(QPainter& p, const draw::DisplayList& list, const QImage& marks, const QRect& exposed);

    /// Logical pixels per design pixel; 1 is the design's own picture.
    void setViewScale(double scale) { scale_ = scale; }
    [[nodiscard]] double viewScale() const { return scale_; }
    /// A window rectangle in twips as the logical pixels it covers at the view scale.
    [[nodiscard]] QRect toWindow(const RectF& twips) const;
    /// The area to repaint for what changed (logical pixels), rounded outward to edges that are
    /// whole pixels both logically and on a screen of this device-pixel ratio: every 4 logical
    /// pixels at 1.25 and 1.75, every 2 at 1.5, every pixel at a whole ratio. Each rectangle of a
    /// repaint is clipped on its own; an edge between two device pixels would be rounded by each
    /// clip, and a row or column along it could be left as it was.
    [[nodiscard]] static QRegion onDeviceGrid(const QRegion& changed, qreal devicePixelRatio);
    /// Device pixels of a list as the logical pixels of the window that cover them, the view
    /// moved by `offset` over the scene.
    [[nodiscard]] static QRegion toLogical(const std::vector<draw::DeviceRect>& device, qreal devicePixelRatio,
                                           QPointF offset);

private:
    void run(QPainter& p, const draw::DisplayList& list, const draw::Layer& layer, const QImage& marks,
             const QRectF& exposed);
    void picture(QPainter& p, const draw::DisplayList& list, const draw::Command& c, const QImage& marks,
                 const QRectF& clip);

    double scale_ = 1.0;
    QSvgRenderer car_;
    QSvgRenderer logoSvg_;
    QImage logo_;
    QPixmap carPixmap_;   ///< the car at the screen's resolution, drawn once per size
    QPixmap logoPixmap_;  ///< the logo from its SVG, where the bitmap would be resampled
    QPixmap fieldLayer_;
    std::uint32_t fieldRevision_ = 0;  ///< the field layer's revision that fieldLayer_ shows
};

}  // namespace zelvora

// SPDX-License-Identifier: MIT
#pragma once

// Executes the scene's display list with QPainter, deciding nothing: every colour, edge, font and
// the paint order come from the list. It keeps the pictures at their device size: the car and the
// logo from their SVG, the logo's bitmap, and the field layer, drawn anew only when it changed.

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QSvgRenderer>
#include <cstdint>

#include "draw/display_list.h"

class QPainter;

namespace zelvora {

/// Makes the car, the logo and the icon available under :/pictures.
void registerPictures();

class ScenePainter {
public:
    ScenePainter();
    /// Paints what of `list` lies in `exposed` (logical pixels of the scene); `marks` is the
    /// picture of the map's marks at the list's size.
    void paint(QPainter& p, const draw::DisplayList& list, const QImage& marks, const QRect& exposed);

private:
    void run(QPainter& p, const draw::DisplayList& list, const draw::Layer& layer, const QImage& marks,
             const QRectF& exposed);
    /// Picture `c` into `box` (logical pixels), inside `clip`.
    void picture(QPainter& p, const draw::DisplayList& list, const draw::Command& c, const QRectF& box,
                 const QImage& marks, const QRectF& clip);

    QSvgRenderer car_;
    QSvgRenderer logoSvg_;
    QImage logo_;
    QPixmap carPixmap_;   ///< the car at the screen's resolution, drawn once per size
    QPixmap logoPixmap_;  ///< the logo from its SVG, where the bitmap would be resampled
    QPixmap fieldLayer_;
    std::uint32_t fieldRevision_ = 0;  ///< the field layer's revision that fieldLayer_ shows
};

}  // namespace zelvora

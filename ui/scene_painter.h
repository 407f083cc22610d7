// SPDX-License-Identifier: MIT
#pragma once

// Paints the window model, back to front: the window, the band, the striped frame, the logo, the
// labels, then the field with its cells, nodes and car, and in front the overview map.

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QSvgRenderer>

#include "core/frm_main.h"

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

    /// The overview map's inner area, where its own coordinates start, in logical pixels.
    [[nodiscard]] static QRect mapInnerArea(const FrmMain& form);

private:
    void paintStripes(QPainter& p, const Image& frame, const QRect& exposed) const;
    void paintCar(QPainter& p, const QRect& box);

    QSvgRenderer car_;
    QImage logo_;
    QPixmap carPixmap_;  ///< the car at the screen's resolution, drawn once
};

}  // namespace zelvora

// SPDX-License-Identifier: MIT
#pragma once

// Paints the window model, back to front: the window, the band, the striped frame, the logo, the
// labels, then the field with its cells, nodes and car, and in front the overview map.

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QSvgRenderer>
#include <cstdint>
#include <vector>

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
    /// The car's box in logical pixels of the window, before the field clips it.
    [[nodiscard]] static QRect carBox(const FrmMain& form);

private:
    void paintStripes(QPainter& p, const Image& frame, const QRect& exposed) const;
    void paintCar(QPainter& p, const QRect& box);
    /// The field with its cells and nodes, without the car, redrawn when one of them changed.
    const QPixmap& fieldLayer(const FrmMain& form, QSize size, qreal dpr);

    QSvgRenderer car_;
    QImage logo_;
    QPixmap carPixmap_;  ///< the car at the screen's resolution, drawn once
    QPixmap fieldLayer_;
    std::vector<std::uint32_t> fieldLook_;  ///< what fieldLayer_ shows
};

}  // namespace zelvora

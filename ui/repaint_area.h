// SPDX-License-Identifier: MIT
#pragma once

// Where the window repaints: the display list's changed device pixels as the logical pixels of
// the window that cover them, on edges that every clip rounds alike.

#include <QPointF>
#include <QRect>
#include <QRegion>
#include <vector>

#include "core/types.h"
#include "draw/display_list.h"

namespace zelvora {

/// The area to repaint for what changed (logical pixels), rounded outward to edges that are whole
/// pixels both logically and on a screen of this device-pixel ratio: every 4 logical pixels at 1.25
/// and 1.75, every 2 at 1.5, every pixel at a whole ratio. Each rectangle of a repaint is clipped on
/// its own; an edge between two device pixels would be rounded by each clip, and a row or column
/// along it could be left as it was.
[[nodiscard]] QRegion onDeviceGrid(const QRegion& changed, qreal devicePixelRatio);
/// Device pixels of a list as the logical pixels of the window that cover them, the view moved by
/// `offset` over the scene.
[[nodiscard]] QRegion toLogical(const std::vector<draw::DeviceRect>& device, qreal devicePixelRatio, QPointF offset);
/// A window rectangle in twips as the logical pixels it covers at a view scale.
[[nodiscard]] QRect toWindow(const RectF& twips, double scale);

}  // namespace zelvora

// SPDX-License-Identifier: MIT
#pragma once

#include "core/types.h"

namespace zelvora {

struct FrmMain;

namespace geometry {
inline constexpr RectF field{360, 1035, 10095, 9720};
inline constexpr float nodeWidth = 375;
inline constexpr float nodeHeight = 255;
/// Cells form a 3 x 3 grid at this pitch; each is 15 twips larger, so neighbours overlap.
inline constexpr float cellPitchX = 3360;
inline constexpr float cellPitchY = 3240;
inline constexpr float cellWidth = 3375;
inline constexpr float cellHeight = 3255;
/// The car picture is 1247 x 550 twips, shown at whole pixels: 83 x 37.
inline constexpr RectF carStart{720, 720, 1245, 555};
/// The map lies over cell 8 of the field, at a third of the field's scale.
inline constexpr RectF map{7080, 7515, 3365, 3255};
inline constexpr float mapScale = 3;
}  // namespace geometry

/// What the drive marks in which colour, on the field and on the map; the legend explains the same.
namespace marking {
inline constexpr Colour idleNode = colour::white;
inline constexpr Colour leader = colour::navy;
inline constexpr Colour nearest = colour::yellow;
inline constexpr Colour currentCell = colour::lightGrey;
inline constexpr Colour otherCell = colour::white;
/// The car's true path on the map, a point an interval of the car's timer.
inline constexpr Colour trail = colour::grey;
/// The tracked path on the map, from nearest node to nearest node.
inline constexpr Colour track = colour::navy;
}  // namespace marking

/// Creates the field, its 81 nodes, nine hidden cells and the car, and the overview map with its
/// nine cell outlines, as the window's static description gives them.
void createFieldControls(FrmMain& form);

}  // namespace zelvora

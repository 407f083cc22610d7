// SPDX-License-Identifier: MIT
#pragma once

#include "core/types.h"

namespace zelvora {

struct FrmMain;

namespace layout {
inline constexpr const char* windowCaption = "Zelvora Demo";
/// The inner size the window restores to from maximised.
inline constexpr float designInnerWidth = 17280;
inline constexpr float designInnerHeight = 12465;
inline constexpr const char* panelFace = "Arial";
inline constexpr float panelSizePt = 14.25f;
inline constexpr const char* titleFace = "Sabon RomanOsF";
inline constexpr float titleSizePt = 36;
/// The title ends this far from the window's right edge, the logo this far left of the title.
inline constexpr double titleRightMargin = 400;
inline constexpr double logoGap = 100;
/// The distributed block is the central block moved this far down, row for row.
inline constexpr float blockOffset = 4080;
}  // namespace layout

/// Creates the window's settings and fixed content: the band, the striped frame, the title, the
/// logo and the figure panel, as the static description gives them (before fitting to text).
void createLayoutControls(FrmMain& form);

}  // namespace zelvora

// SPDX-License-Identifier: MIT
#pragma once

// "Zellen zeigen" on the screen, in both hosts: while the model's cells are hidden a press reveals
// them as a click on the grey band does (a press of the model, recorded); from then on it hides
// and shows them in the view only, never in the model, and nothing of it is recorded.

#include <optional>
#include <string_view>

#include "core/frm_main.h"

namespace zelvora::draw {

enum class CellsPress { reveal, hide, show };

/// Whether the model has revealed its cells.
[[nodiscard]] bool cellsRevealed(const FrmMain& form);
/// What a press of the button does now, the view hiding the cells or not.
[[nodiscard]] CellsPress cellsPress(const FrmMain& form, bool hiddenInView);
/// The button's words now, German (for tr): what a press does.
[[nodiscard]] std::string_view cellsButtonWords(const FrmMain& form, bool hiddenInView);
/// A point of the window's surface (twips, as width and height from its origin) where a press
/// reaches the model, as on the band; none where the window shows no surface.
[[nodiscard]] std::optional<SizeF> surfacePoint(const FrmMain& form);

}  // namespace zelvora::draw

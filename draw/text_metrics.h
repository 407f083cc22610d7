// SPDX-License-Identifier: MIT
#pragma once

// Where a text's baseline lies and how far the title's stand-in is spaced out, computed from the
// fonts' own tables as the font rasteriser does: in 1/64 of a pixel, the ascent rounded to the
// nearest sixty-fourth and each advance cut down to one. A text is placed, never measured: its box
// comes from the model.

#include <string_view>

#include "draw/display_list.h"

namespace zelvora::draw {

/// The ascent of a role's face at a size of whole pixels, in pixels.
[[nodiscard]] double ascentPx(FontRole role, int sizePx);
/// The letter spacing that makes `text` in the title's stand-in `widthPx` wide: what is left of
/// the width after the glyphs' own advances, shared out after every glyph. 0 where a glyph's
/// advance is not known here.
[[nodiscard]] double standInSpacing(std::string_view text, int sizePx, double widthPx);

}  // namespace zelvora::draw

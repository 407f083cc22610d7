// SPDX-License-Identifier: MIT
#pragma once

// Text sizes without a font engine: the panel's Arial from its advance widths (Liberation Sans has
// the same), the title at its size in the named title face. The headless runner measures with
// them, and the window and the browser page too wherever their fonts have these metrics or stand
// in for the title's face, so every host lays out the labels alike and a drive replays exactly.

#include <string_view>

#include "core/controls.h"

namespace zelvora {

[[nodiscard]] SizeF designTextSize(const FontSpec& font, std::string_view text);

}  // namespace zelvora

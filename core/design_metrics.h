// SPDX-License-Identifier: MIT
#pragma once

// Text sizes without a font engine, for hosts that show nothing (the script driver, tests): the
// panel's Arial from its advance widths, the title at its size in the named title font. They agree
// with what the window measures for the panel to within two pixels (the window also kerns), so a
// scripted press lands on the same label as a real one.

#include <string_view>

#include "core/controls.h"

namespace zelvora {

[[nodiscard]] SizeF designTextSize(const FontSpec& font, std::string_view text);

}  // namespace zelvora

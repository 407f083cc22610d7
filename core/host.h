// SPDX-License-Identifier: MIT
#pragma once

// What the window model asks of whoever shows it: the Qt window, the script driver, a test.

#include <string_view>

#include "core/controls.h"

namespace zelvora {

class Host {
public:
    virtual ~Host() = default;
    /// The size in twips that a caption takes in a font, as the host renders it.
    [[nodiscard]] virtual SizeF measureText(const FontSpec& font, std::string_view text) const = 0;
    /// A point or line drawn on the overview map, in map twips.
    virtual void drawOnMap(const Mark& mark) = 0;
};

}  // namespace zelvora

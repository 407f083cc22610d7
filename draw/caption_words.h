// SPDX-License-Identifier: MIT
#pragma once

// The model's captions that a host shows translated, in the caption's own box: the model keeps
// the design's German (its state lines and recordings do not change with the language).

#include <string_view>
#include <vector>

namespace zelvora {

/// Every caption of the panel that has words (the figures are digits in every language).
[[nodiscard]] const std::vector<std::string_view>& translatedCaptions();

}  // namespace zelvora

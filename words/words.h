// SPDX-License-Identifier: MIT
#pragma once

// The words a person reads around the model: toolbar, time bar, help, status lines, messages,
// spoken text, file names. German is the design's wording and the key of the catalogue; another
// language is a translation looked up by that German text. The model's own captions, its state
// lines and its recordings never go through here: they stay the design's German.
//
// A text with parts filled in at run time writes them as %1, %2, ... (in any order in a
// translation); `fill` puts them in.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zelvora {

enum class Language : std::uint8_t { de, en };

/// The language the hosts show now (German until a host chooses another).
[[nodiscard]] Language language();
void setLanguage(Language language);

/// `german` in the language shown now; the German itself where the catalogue has no translation.
[[nodiscard]] std::string_view tr(std::string_view german);
/// `german` in `language`.
[[nodiscard]] std::string_view tr(Language language, std::string_view german);

/// `pattern` with %1, %2, ... replaced by `parts` in order; %% is a percent sign.
[[nodiscard]] std::string fill(std::string_view pattern, std::initializer_list<std::string_view> parts);

}  // namespace zelvora

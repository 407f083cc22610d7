// SPDX-License-Identifier: MIT
#pragma once

// The words a person reads around the model: toolbar, time bar, help, status lines, messages,
// spoken text, file names. German is the design's wording and the key of the catalogue; another
// language is a translation looked up by that German text. The model's own captions, its state
// lines and its recordings never change: a host shows a caption's translation in the caption's
// own box, and records and prints the German.
//
// A text with parts filled in at run time writes them as %1, %2, ... (in any order in a
// translation); `fill` puts them in. The catalogue is `words/zelvora_en.ts` (Qt Linguist's format);
// the build turns it into the table behind `tr`.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelvora {

enum class Language : std::uint8_t { de, en };

/// The language the hosts show now (German until a host chooses another).
[[nodiscard]] Language language();
void setLanguage(Language language);

/// `german` in the language shown now; the German itself where the catalogue has no translation.
[[nodiscard]] std::string_view tr(std::string_view german);
/// `german` in `language`.
[[nodiscard]] std::string_view tr(Language language, std::string_view german);

/// Marks a German text for the catalogue where it is kept in a table and translated when shown.
[[nodiscard]] constexpr std::string_view trNoop(std::string_view german) { return german; }
[[nodiscard]] constexpr const char* trNoop(const char* german) { return german; }

/// `pattern` with %1, %2, ... replaced by `parts` in order; %% is a percent sign.
[[nodiscard]] std::string fill(std::string_view pattern, std::initializer_list<std::string_view> parts);

/// Every German text of the catalogue with its text in `language`.
[[nodiscard]] const std::vector<std::pair<std::string_view, std::string_view>>& catalogue(Language language);

/// "de" or "en".
[[nodiscard]] std::string_view languageCode(Language language);
/// A language tag ("en", "en-GB", "de_AT") as a language of the catalogue, if it is one.
[[nodiscard]] std::optional<Language> languageOf(std::string_view tag);
/// The first of the user's preferred languages the catalogue has; German where none is.
[[nodiscard]] Language preferredLanguage(const std::vector<std::string>& tags);
/// The user's preferred languages as a program on a Linux desktop reads them from its environment:
/// the list in LANGUAGE ("fr:en_GB") where it is set, else the first of LC_ALL, LC_MESSAGES and
/// LANG that is set ("de_DE.UTF-8", "C").
[[nodiscard]] std::vector<std::string> environmentLanguages();

}  // namespace zelvora

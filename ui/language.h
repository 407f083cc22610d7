// SPDX-License-Identifier: MIT
#pragma once

// Which language the window shows: the one the command line names, else the one chosen in the
// window before (remembered), else the first of the desktop's languages the catalogue has, else
// German. Qt's own dialogs (the file chooser) follow it from Qt's translations.

#include <optional>

#include "words/words.h"

namespace zelvora {

[[nodiscard]] Language startLanguage(std::optional<Language> fromCommandLine);
/// Shows `language` from now on, Qt's dialogs included; `remember` keeps it for the next start.
void showLanguage(Language language, bool remember);

}  // namespace zelvora

// SPDX-License-Identifier: MIT
#pragma once

// Which language the window shows: the one the command line names, else the one chosen in the
// window before (remembered), else the first of the desktop's languages the catalogue has, else
// German. Qt's own dialogs (the file chooser) follow it from Qt's translations.

#include <optional>

class QWidget;

#include "words/words.h"

namespace zelvora {

[[nodiscard]] Language startLanguage(std::optional<Language> fromCommandLine);
/// Shows `language` from now on, Qt's dialogs included; `remember` keeps it for the next start.
void showLanguage(Language language, bool remember);
/// What the widgets under `root` were given in the words of `before` (their texts, tooltips,
/// accessible names and descriptions, a table's headers), in the words shown now: each that is a
/// whole text of the catalogue. A text with parts filled in is its widget's to say anew.
void retranslateWidgets(QWidget& root, Language before);

}  // namespace zelvora

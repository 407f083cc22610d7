// SPDX-License-Identifier: MIT
#pragma once

// A Qt key event named as a browser names its keys, so that the table of actions answers the window
// as it answers the page.

#include <QKeyEvent>
#include <string>

#include "draw/actions.h"

namespace zelvora {

struct KeyChord {
    std::string key;
    std::string code;
    std::uint8_t mods = 0;
    bool repeat = false;
    [[nodiscard]] Chord view() const { return {key, code, mods, repeat}; }
};

[[nodiscard]] KeyChord chordOf(const QKeyEvent& e);
/// The same for a bare key and modifiers (a test's, or a key without its event).
[[nodiscard]] KeyChord chordOf(int qtKey, Qt::KeyboardModifiers modifiers, bool repeat = false);
/// The model's modifier state of Qt's modifiers: Shift 1, Ctrl 2, Alt 4.
[[nodiscard]] std::uint8_t modifiersOf(Qt::KeyboardModifiers modifiers);

}  // namespace zelvora

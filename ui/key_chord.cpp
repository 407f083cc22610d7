// SPDX-License-Identifier: MIT
#include "ui/key_chord.h"

#include <QChar>
#include <QString>
#include <array>

namespace zelvora {

namespace {
// Turns a Qt key and its modifiers into a chord with a browser's key and code names. Named keys
// come from a table, function keys are numbered from F1, and letters, digits and printed signs are
// worked out from Qt's key value. A key that none of these covers leaves with an empty key name.
struct QtName {
    int key;
    const char* name;
};
constexpr std::array qtNames = {
    QtName{Qt::Key_Escape, "Escape"},   QtName{Qt::Key_Space, " "},         QtName{Qt::Key_Left, "ArrowLeft"},
    QtName{Qt::Key_Up, "ArrowUp"},      QtName{Qt::Key_Right, "ArrowRight"}, QtName{Qt::Key_Down, "ArrowDown"},
    QtName{Qt::Key_Backspace, "Backspace"}, QtName{Qt::Key_Tab, "Tab"},     QtName{Qt::Key_Backtab, "Tab"},
    QtName{Qt::Key_Return, "Enter"},    QtName{Qt::Key_Enter, "Enter"},     QtName{Qt::Key_Shift, "Shift"},
    QtName{Qt::Key_Control, "Control"}, QtName{Qt::Key_Alt, "Alt"},         QtName{Qt::Key_PageUp, "PageUp"},
    QtName{Qt::Key_PageDown, "PageDown"}, QtName{Qt::Key_End, "End"},       QtName{Qt::Key_Home, "Home"},
    QtName{Qt::Key_Insert, "Insert"},   QtName{Qt::Key_Delete, "Delete"},   QtName{Qt::Key_ZoomIn, "ZoomIn"},
    QtName{Qt::Key_ZoomOut, "ZoomOut"},
};
}  // namespace

std::uint8_t modifiersOf(Qt::KeyboardModifiers m)
{
    return std::uint8_t((m & Qt::ShiftModifier ? modifiers::shift : 0) | (m & Qt::ControlModifier ? modifiers::ctrl : 0) |
                        (m & Qt::AltModifier ? modifiers::alt : 0) | (m & Qt::MetaModifier ? modifiers::meta : 0));
}

KeyChord chordOf(int qtKey, Qt::KeyboardModifiers m, bool repeat)
{
    KeyChord c;
    c.mods = modifiersOf(m);
    c.repeat = repeat;
    for (const QtName& n : qtNames)
        if (n.key == qtKey) c.key = n.name;
    // Qt numbers these keys in a row: Key_F1 + 4 gives "F5", as key and as code.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) c.key = c.code = "F" + std::to_string(qtKey - Qt::Key_F1 + 1);
    // Named keys stop here; those from the table carry no code.
    if (!c.key.empty()) return c;
    // Qt names a printed key by the code point of what it types, letters as capitals.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        const char letter = char('A' + (qtKey - Qt::Key_A));
        c.code = std::string("Key") + letter;
        // Shift alone decides the case, since Qt gives the capital either way: Key_C is "c", with
        // Shift "C", and its code is "KeyC" both times.
        c.key = std::string(1, (m & Qt::ShiftModifier) ? letter : char(letter - 'A' + 'a'));
        return c;
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) c.code = "Digit" + std::to_string(qtKey - Qt::Key_0);
    // The key is "+" on the keypad and the main block alike; only the code tells them apart.
    if ((m & Qt::KeypadModifier) && qtKey == Qt::Key_Plus) c.code = "NumpadAdd";
    if ((m & Qt::KeypadModifier) && qtKey == Qt::Key_Minus) c.code = "NumpadSubtract";
    const char32_t typed = char32_t(qtKey);
    // Qt's special keys lie above the last code point, 0x10FFFF, so the range check keeps them
    // from being read as characters.
    if (qtKey > 0x20 && qtKey < 0x110000 && QChar::isPrint(typed)) c.key = QString::fromUcs4(&typed, 1).toStdString();
    return c;
}

KeyChord chordOf(const QKeyEvent& e) { return chordOf(e.key(), e.modifiers(), e.isAutoRepeat()); }

}  // namespace zelvora

// SPDX-License-Identifier: MIT
#pragma once

// Every action the operator has in either host, with the keys that take it, when it applies and
// its words for the help: decided here once, so that the window and the page take the same keys
// and list the same help. A host turns its key event into a chord (the page passes the browser's
// `key` and `code` as they are, the window names its keys the same way) and asks `actionFor`.
//
// What the keys go by: a printed key by what it prints (`<` is a key of its own on a German
// keyboard and Shift+comma on an English one), a letter by its letter, a named key by its name;
// the model's key codes of letters, digits and function keys by their place on the keyboard.

#include <cstdint>
#include <string_view>
#include <vector>

namespace zelvora {

enum class Action : std::uint8_t {
    none,         ///< not the demo's: the host leaves the key to the browser or the system
    modelKey,     ///< the window model's key handler takes it, and a recording holds it
    playPause,    ///< the time bar's button (Space reaches the model as its own key)
    stepForward,  ///< one interval on; a running demo is paused first
    stepBack,
    slower,
    faster,
    toStart,
    toEnd,
    toggleBar,
    toggleHelp,
    closeHelp,
    saveFigures,  ///< every interval's figures as CSV
    toggleLanguage,  ///< German or English around the model
    toggleChart,     ///< the chart of the drive beside the scene
    toggleExplanation,  ///< the legend and the explanation beside the scene
    speakSummary,    ///< the summary of both approaches, spoken at once
    undo,            ///< a take-over undone: what it set aside comes back
    zoomIn,
    zoomOut,
    zoomReset,
    panLeft,      ///< zoomed beyond the fit, the view moves over the scene
    panRight,
    panUp,
    panDown,
    resetCar,     ///< the mouse's: the right button on the window's surface
    revealCells,  ///< the mouse's: a click on the window's surface
    moveView,     ///< the mouse's: the wheel or a drag, zoomed beyond the fit
};

/// Modifier keys held with a key.
namespace modifiers {
inline constexpr std::uint8_t shift = 1;
inline constexpr std::uint8_t ctrl = 2;
inline constexpr std::uint8_t alt = 4;
inline constexpr std::uint8_t meta = 8;
}  // namespace modifiers

/// A key pressed with its modifiers, named as a browser names it.
struct Chord {
    std::string_view key;   ///< what it types, or its name: "a", "<", " ", "ArrowLeft", "F1", "Escape"
    std::string_view code;  ///< its place: "KeyA", "Digit0", "NumpadAdd", "F1"; empty where unknown
    std::uint8_t mods = 0;
    bool repeat = false;    ///< the keyboard's automatic repeat of a held key
};

/// What the host shows and lets the key do.
struct Situation {
    bool helpShown = false;
    bool zoomedBeyondFit = false;  ///< the view can move over the scene
    bool buttonFocused = false;    ///< a button has the focus: Space and Enter press it (the page)
    bool focusMoves = false;       ///< Tab moves the focus between the host's controls (the page)
    bool ended = false;            ///< the demo has ended and waits for a new start (the page)
};

struct ActionAnswer {
    Action action = Action::none;
    std::int16_t modelKey = 0;   ///< for modelKey, the code the key handler gets
    bool cancelDefault = false;  ///< the browser must not act on the key as well
    bool operator==(const ActionAnswer&) const = default;
};

/// How far a pan key moves the view, in logical pixels (CSS pixels in the page), both hosts alike.
inline constexpr double panStep = 60;

/// The action's name as the page's code calls it: "stepForward", "zoomIn".
[[nodiscard]] std::string_view actionName(Action action);

[[nodiscard]] ActionAnswer actionFor(const Chord& chord, const Situation& situation);

/// The key code the model's handler gets for a key: 27 Esc, 32 Space, 37..40 the arrows, the
/// letters and digits as their capitals' codes, 112.. the function keys; 0 for a key without one.
[[nodiscard]] std::int16_t modelKeyCode(const Chord& chord);
/// The handler's modifier state: Shift 1, Ctrl 2, Alt 4.
[[nodiscard]] std::int16_t shiftStateOf(std::uint8_t mods);
/// The page's modifiers: on a Mac, Cmd (Meta) is what Ctrl is elsewhere.
[[nodiscard]] std::uint8_t pageModifiers(bool shift, bool ctrl, bool alt, bool meta, bool mac);

/// One row of the help, in German (the catalogue translates it where shown).
struct HelpRow {
    std::vector<std::string_view> keys;  ///< each a key or keys held together ("Strg+0")
    std::string_view what;
};
[[nodiscard]] const std::vector<HelpRow>& helpRows();
[[nodiscard]] std::string_view helpTitle();

/// A key as the README and the manual pages name it ("Ctrl+Plus", "Shift+,", "Home"), with its
/// action: what their key tables must list.
struct DocumentedKey {
    Action action;
    std::string_view name;
};
[[nodiscard]] std::vector<DocumentedKey> documentedKeys();

}  // namespace zelvora

// SPDX-License-Identifier: MIT
// The table of actions answers both hosts alike: every key the window and the page take, when they
// take it, and which keys stay the model's (and so a recording's).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "draw/actions.h"

namespace zelvora {

namespace {
constexpr std::uint8_t S = modifiers::shift, C = modifiers::ctrl, A = modifiers::alt, M = modifiers::meta;

struct Case {
    const char* what;
    Chord chord;
    Situation situation;
    ActionAnswer answer;
};

Situation helpShown() { return {.helpShown = true}; }
Situation zoomed() { return {.zoomedBeyondFit = true}; }
Situation onButton() { return {.buttonFocused = true, .focusMoves = true}; }
Situation inPage() { return {.focusMoves = true}; }
Situation ended() { return {.ended = true}; }

ActionAnswer model(std::int16_t code, bool cancel) { return {Action::modelKey, code, cancel}; }
ActionAnswer take(Action a) { return {a, 0, true}; }
constexpr ActionAnswer leftAlone{};
}  // namespace

TEST(ActionFor, EveryChordInEverySituation)
{
    const Case cases[] = {
        // The model's keys, cancelled in the page so that they never scroll it.
        {"Space", {" ", "Space"}, {}, model(32, true)},
        {"Shift+Space is Space to the model", {" ", "Space", S}, {}, model(32, true)},
        {"Left", {"ArrowLeft", "ArrowLeft"}, {}, model(37, true)},
        {"Up", {"ArrowUp", "ArrowUp"}, {}, model(38, true)},
        {"Right", {"ArrowRight", "ArrowRight"}, {}, model(39, true)},
        {"Down", {"ArrowDown", "ArrowDown"}, {}, model(40, true)},
        {"Esc ends the demo", {"Escape", "Escape"}, {}, model(27, true)},
        {"Alt+Left still turns", {"ArrowLeft", "ArrowLeft", A}, {}, model(37, true)},
        {"Ctrl+Left turns while the view cannot move", {"ArrowLeft", "ArrowLeft", C}, {}, model(37, true)},
        // Other keys reach the model by their place and are recorded; the browser keeps them too.
        {"a letter by its place", {"y", "KeyZ"}, {}, model(90, false)},
        {"a digit", {"7", "Digit7"}, {}, model(55, false)},
        {"F5", {"F5", "F5"}, {}, model(116, false)},
        {"Enter", {"Enter", "Enter"}, {}, model(13, false)},
        {"a key without a code", {"ä", "Quote"}, {}, model(0, false)},
        {"Tab in the window is the model's", {"Tab", "Tab"}, {}, model(9, false)},
        {"Tab in the page moves the focus", {"Tab", "Tab"}, inPage(), leftAlone},
        {"Ctrl+Shift+S is no save", {"S", "KeyS", S | C}, {}, model(83, false)},
        // Time.
        {"period steps on", {".", "Period"}, {}, take(Action::stepForward)},
        {"comma steps back", {",", "Comma"}, {}, take(Action::stepBack)},
        {"< slower", {"<", "IntlBackslash"}, {}, take(Action::slower)},
        {"> faster (Shift on a German keyboard)", {">", "IntlBackslash", S}, {}, take(Action::faster)},
        {"Shift+comma typing <", {"<", "Comma", S}, {}, take(Action::slower)},
        {"Shift+comma typing ;", {";", "Comma", S}, {}, take(Action::slower)},
        {"Shift+period typing :", {":", "Period", S}, {}, take(Action::faster)},
        {"Shift+comma reported as a comma", {",", "Comma", S}, {}, take(Action::slower)},
        {"Shift+period reported as a period", {".", "Period", S}, {}, take(Action::faster)},
        {"a plain semicolon is the model's", {";", "Semicolon"}, {}, model(0, false)},
        {"Home", {"Home", "Home"}, {}, take(Action::toStart)},
        {"End", {"End", "End"}, {}, take(Action::toEnd)},
        {"t", {"t", "KeyT"}, {}, take(Action::toggleBar)},
        {"T", {"T", "KeyT", S}, {}, take(Action::toggleBar)},
        {"a held T does not blink the bar", {"t", "KeyT", 0, true}, {}, {Action::none, 0, true}},
        {"a held period steps on", {".", "Period", 0, true}, {}, take(Action::stepForward)},
        {"Ctrl+period is the browser's", {".", "Period", C}, {}, model(0, false)},
        {"Alt+Home is the browser's", {"Home", "Home", A}, {}, model(36, false)},
        {"Ctrl+S saves the figures", {"s", "KeyS", C}, {}, take(Action::saveFigures)},
        // The help: F1 and ? open it; over it Esc, F1 and ? close it and nothing else reaches the demo.
        {"F1", {"F1", "F1"}, {}, take(Action::toggleHelp)},
        {"?", {"?", "Minus", S}, {}, take(Action::toggleHelp)},
        {"Esc closes the help, not the demo", {"Escape", "Escape"}, helpShown(), take(Action::closeHelp)},
        {"F1 closes it", {"F1", "F1"}, helpShown(), take(Action::closeHelp)},
        {"? closes it", {"?", "Slash", S}, helpShown(), take(Action::closeHelp)},
        {"Space over the help", {" ", "Space"}, helpShown(), leftAlone},
        {"a step over the help", {".", "Period"}, helpShown(), leftAlone},
        {"the zoom over the help", {"+", "Equal", C | S}, helpShown(), take(Action::zoomIn)},
        // The zoom, before the browser's own.
        {"Ctrl+Plus", {"+", "BracketRight", C}, {}, take(Action::zoomIn)},
        {"Ctrl+=", {"=", "Equal", C}, {}, take(Action::zoomIn)},
        {"Ctrl+keypad plus", {"+", "NumpadAdd", C}, {}, take(Action::zoomIn)},
        {"the zoom-in key", {"ZoomIn", ""}, {}, take(Action::zoomIn)},
        {"Ctrl+Minus", {"-", "Slash", C}, {}, take(Action::zoomOut)},
        {"Ctrl+keypad minus", {"-", "NumpadSubtract", C}, {}, take(Action::zoomOut)},
        {"Ctrl+0", {"0", "Digit0", C}, {}, take(Action::zoomReset)},
        {"Ctrl+keypad 0", {"0", "Numpad0", C}, {}, take(Action::zoomReset)},
        {"Ctrl+Alt+Plus is the system's", {"+", "BracketRight", C | A}, {}, model(0, false)},
        {"Meta+Plus (not a Mac) is the system's", {"+", "BracketRight", M}, {}, model(0, false)},
        {"plain minus is the model's", {"-", "Slash"}, {}, model(0, false)},
        // Panning, zoomed beyond the fit.
        {"Ctrl+Left", {"ArrowLeft", "ArrowLeft", C}, zoomed(), take(Action::panLeft)},
        {"Ctrl+Right", {"ArrowRight", "ArrowRight", C}, zoomed(), take(Action::panRight)},
        {"Ctrl+Up", {"ArrowUp", "ArrowUp", C}, zoomed(), take(Action::panUp)},
        {"Ctrl+Down", {"ArrowDown", "ArrowDown", C}, zoomed(), take(Action::panDown)},
        {"Left without Ctrl still turns", {"ArrowLeft", "ArrowLeft"}, zoomed(), model(37, true)},
        // A focused button of the page takes Space and Enter itself.
        {"Space on a button", {" ", "Space"}, onButton(), leftAlone},
        {"Enter on a button", {"Enter", "Enter"}, onButton(), leftAlone},
        {"an arrow on a button", {"ArrowUp", "ArrowUp"}, onButton(), model(38, true)},
        {"a step on a button", {".", "Period"}, onButton(), take(Action::stepForward)},
        // After the end the model takes nothing; time still goes back and forth.
        {"Space after the end", {" ", "Space"}, ended(), leftAlone},
        {"a letter after the end", {"a", "KeyA"}, ended(), leftAlone},
        {"a step back after the end", {",", "Comma"}, ended(), take(Action::stepBack)},
    };
    for (const Case& c : cases) {
        const ActionAnswer got = actionFor(c.chord, c.situation);
        EXPECT_EQ(int(got.action), int(c.answer.action)) << c.what;
        EXPECT_EQ(got.modelKey, c.answer.modelKey) << c.what;
        EXPECT_EQ(got.cancelDefault, c.answer.cancelDefault) << c.what;
    }
}

// On a Mac, Cmd stands for Ctrl in the page; elsewhere Meta is the system's.
TEST(ActionFor, MetaIsCtrlOnAMacOnly)
{
    EXPECT_EQ(actionFor({"+", "Equal", pageModifiers(false, false, false, true, true)}, {}).action, Action::zoomIn);
    EXPECT_EQ(actionFor({"s", "KeyS", pageModifiers(false, false, false, true, true)}, {}).action, Action::saveFigures);
    EXPECT_EQ(actionFor({"+", "Equal", pageModifiers(false, false, false, true, false)}, {}).action, Action::modelKey);
    EXPECT_EQ(pageModifiers(true, true, true, false, false), S | C | A);
    EXPECT_EQ(shiftStateOf(S | C | A | M), 7);
}

// Every help row has words and keys, and every key the README must list takes what it names.
TEST(ActionTable, HelpAndDocumentedKeys)
{
    std::set<std::string> names;
    for (const DocumentedKey& k : documentedKeys()) EXPECT_TRUE(names.insert(std::string(k.name)).second) << k.name;
    for (const char* must : {"Space", "Esc", ".", ",", "<", ">", "Shift+,", "Shift+.", "Home", "End", "T", "F1", "?",
                             "Ctrl+S", "Ctrl+Plus", "Ctrl+=", "Ctrl+Minus", "Ctrl+0", "Ctrl+Left"})
        EXPECT_TRUE(names.count(must)) << must;
    for (const HelpRow& row : helpRows()) {
        EXPECT_FALSE(row.keys.empty());
        EXPECT_FALSE(row.what.empty());
    }
    EXPECT_GE(helpRows().size(), 15u);
}

}  // namespace zelvora

// SPDX-License-Identifier: MIT
#include "draw/actions.h"

#include <array>
#include <initializer_list>

#include "core/key_codes.h"
#include "words/words.h"

namespace zelvora {

namespace {

// Turns a key chord and the host's situation into one action through a single ordered table, which
// also feeds the help rows and the documented key names. actionFor walks the table twice, first
// for bindings with exact modifiers, then for those that take any, and keeps the first entry whose
// conditions and binding both fit. A chord that no entry takes goes to the model as a key code,
// unless the help is shown, the demo has ended or Tab is left to move the focus. The table and the
// help rows are built on first use and not changed afterwards.
enum class ShiftRule : std::uint8_t { any, held, notHeld };

/// A key that takes an action: by what it types (`key`, a letter in either case) or by its place
/// (`code`), with exactly the Ctrl, Alt and Meta of `mods` held, Shift as `shift` says.
struct Binding {
    std::string_view key;
    // When this is set, the place alone decides and `key` is not compared.
    std::string_view code;
    std::uint8_t mods = 0;
    ShiftRule shift = ShiftRule::any;
    std::string_view docName;  ///< as the README names it; empty for a second spelling of one key
};

/// When an entry applies.
namespace when {
// Bits of one entry add up: each one set must hold, and 0 means the entry applies in any
// situation, as the zoom keys do.
constexpr std::uint8_t helpShown = 1;
constexpr std::uint8_t helpHidden = 2;
constexpr std::uint8_t zoomed = 4;
constexpr std::uint8_t live = 8;  ///< the demo has not ended
}  // namespace when

// An action may have several entries, as modelKey does. An entry without keys is there for its
// help row only, since actionFor can answer an entry only through one of its bindings.
struct Entry {
    Action action;
    std::vector<Binding> keys;
    std::uint8_t applies = when::helpHidden;
    bool repeats = true;         ///< a held key takes it again with every repeat
    bool cancelDefault = true;
    std::vector<std::string_view> keyWords;  ///< the help's key column; none: no row of its own
    std::string_view what;
};

constexpr std::uint8_t ctrl = modifiers::ctrl;
/// The model's keys do the same with any modifier held; the handler ignores them.
constexpr std::uint8_t anyMods = 0x80;

// Within one pass of actionFor the first match wins, so two entries sharing a key must differ in
// modifiers, Shift rule or situation, as toggleHelp and closeHelp do for F1.
const std::vector<Entry>& table()
{
    // The order is the help's. Esc, F1 and ? close a shown help whatever else they do; the zoom
    // keys work over the help too, since a help too small to read in a hall is what they are for.
    static const std::vector<Entry> entries = {
        {Action::modelKey, {{" ", "", anyMods, ShiftRule::any, "Space"}}, when::helpHidden | when::live, true, true,
         {trNoop("Leertaste")}, trNoop("Start und Pause; der erste Druck zeigt auch die Zellen")},
        {Action::modelKey, {{"ArrowLeft", "", anyMods, ShiftRule::any, "Left"}, {"ArrowRight", "", anyMods, ShiftRule::any, "Right"}},
         when::helpHidden | when::live, true, true,
         {trNoop("←"), trNoop("→")}, trNoop("Lenken: 30° nach links oder nach rechts")},
        {Action::modelKey, {{"ArrowUp", "", anyMods, ShiftRule::any, "Up"}, {"ArrowDown", "", anyMods, ShiftRule::any, "Down"}},
         when::helpHidden | when::live, true, true,
         {trNoop("↑"), trNoop("↓")}, trNoop("Vorwärts oder rückwärts fahren")},
        {Action::resetCar, {}, when::helpHidden, true, true,
         {trNoop("Rechte Maustaste auf dem grauen Band")}, trNoop("Das Auto an den Anfang setzen")},
        {Action::revealCells, {}, when::helpHidden, true, true,
         {trNoop("Klick auf das graue Band")}, trNoop("Die Zellen zeigen")},
        {Action::stepForward, {{".", "", 0, ShiftRule::notHeld, "."}}, when::helpHidden, true, true,
         {trNoop(".")}, trNoop("Ein Intervall (150 ms) vor; eine laufende Demo hält dafür an")},
        {Action::stepBack, {{",", "", 0, ShiftRule::notHeld, ","}}, when::helpHidden, true, true,
         {trNoop(",")}, trNoop("Ein Intervall zurück")},
        // Shift with the step keys changes the speed on every layout: it types < and > on an
        // English keyboard, ; and : on a German one.
        {Action::slower,
         {{"<", "", 0, ShiftRule::any, "<"}, {",", "", 0, ShiftRule::held, "Shift+,"}, {";", "", 0, ShiftRule::held, ""}},
         when::helpHidden, true, true, {trNoop("<"), trNoop("Umschalt+,")}, trNoop("Langsamer, bis 0,25×")},
        {Action::faster,
         {{">", "", 0, ShiftRule::any, ">"}, {".", "", 0, ShiftRule::held, "Shift+."}, {":", "", 0, ShiftRule::held, ""}},
         when::helpHidden, true, true, {trNoop(">"), trNoop("Umschalt+.")}, trNoop("Schneller, bis 4×")},
        {Action::toStart, {{"Home", "", 0, ShiftRule::any, "Home"}}, when::helpHidden, true, true,
         {trNoop("Pos1")}, trNoop("Zum Anfang der Fahrt")},
        {Action::toEnd, {{"End", "", 0, ShiftRule::any, "End"}}, when::helpHidden, true, true,
         {trNoop("Ende")}, trNoop("Zum Ende der Aufzeichnung, sonst zum spätesten Moment der Fahrt")},
        {Action::toggleBar, {{"t", "", 0, ShiftRule::any, "T"}}, when::helpHidden, false, true,
         {trNoop("T")}, trNoop("Die Zeitleiste zeigen oder ausblenden")},
        {Action::saveFigures, {{"s", "", ctrl, ShiftRule::notHeld, "Ctrl+S"}}, when::helpHidden, false, true,
         {trNoop("Strg+S")}, trNoop("Die Messwerte jedes Intervalls als CSV speichern")},
        {Action::toggleLanguage, {{"l", "", 0, ShiftRule::any, "L"}}, when::helpHidden, false, true,
         {trNoop("L")}, trNoop("Sprache: Deutsch oder Englisch")},
        {Action::toggleChart, {{"g", "", 0, ShiftRule::any, "G"}}, when::helpHidden, false, true,
         {trNoop("G")}, trNoop("Den Verlauf zeigen oder ausblenden")},
        {Action::toggleExplanation, {{"e", "", 0, ShiftRule::any, "E"}}, when::helpHidden, false, true,
         {trNoop("E")}, trNoop("Legende und Erklärung zeigen oder schließen")},
        {Action::speakSummary, {{"z", "", 0, ShiftRule::any, "Z"}}, when::helpHidden, false, true,
         {trNoop("Z")}, trNoop("Die Zusammenfassung beider Ansätze vorlesen (Bildschirmleser)")},
        // Always the undo of a take-over, never a key of the model, so that it means one thing.
        {Action::undo, {{"z", "", ctrl, ShiftRule::notHeld, "Ctrl+Z"}}, when::helpHidden, true, true,
         {trNoop("Strg+Z")}, trNoop("Weiterfahren von früher rückgängig machen")},
        {Action::zoomIn,
         {{"+", "", ctrl, ShiftRule::any, "Ctrl+Plus"}, {"=", "", ctrl, ShiftRule::any, "Ctrl+="},
          {"", "NumpadAdd", ctrl, ShiftRule::any, ""}, {"ZoomIn", "", 0, ShiftRule::any, ""}},
         0, true, true, {trNoop("Strg+Plus")}, trNoop("Größer, bis 300 %")},
        {Action::zoomOut,
         {{"-", "", ctrl, ShiftRule::any, "Ctrl+Minus"}, {"", "NumpadSubtract", ctrl, ShiftRule::any, ""},
          {"ZoomOut", "", 0, ShiftRule::any, ""}},
         0, true, true, {trNoop("Strg+Minus")}, trNoop("Kleiner, bis 50 %")},
        {Action::zoomReset, {{"0", "", ctrl, ShiftRule::any, "Ctrl+0"}, {"", "Numpad0", ctrl, ShiftRule::any, ""}},
         0, true, true, {trNoop("Strg+0")}, trNoop("Zurück zur automatischen Größe")},
        {Action::panLeft, {{"ArrowLeft", "", ctrl, ShiftRule::any, "Ctrl+Left"}}, when::helpHidden | when::zoomed, true, true,
         {trNoop("Strg+Pfeiltasten"), trNoop("Mausrad")},
         trNoop("Vergrößert: die Ansicht verschieben, auch mit der mittleren Maustaste")},
        {Action::panRight, {{"ArrowRight", "", ctrl, ShiftRule::any, "Ctrl+Right"}}, when::helpHidden | when::zoomed, true, true, {}, {}},
        {Action::panUp, {{"ArrowUp", "", ctrl, ShiftRule::any, "Ctrl+Up"}}, when::helpHidden | when::zoomed, true, true, {}, {}},
        {Action::panDown, {{"ArrowDown", "", ctrl, ShiftRule::any, "Ctrl+Down"}}, when::helpHidden | when::zoomed, true, true, {}, {}},
        {Action::toggleHelp, {{"F1", "", 0, ShiftRule::any, "F1"}, {"?", "", 0, ShiftRule::any, "?"}}, when::helpHidden, false, true,
         {trNoop("F1"), trNoop("?")}, trNoop("Diese Hilfe zeigen; F1, ? oder Esc schließt sie")},
        {Action::closeHelp,
         {{"Escape", "", 0, ShiftRule::any, ""}, {"F1", "", 0, ShiftRule::any, ""}, {"?", "", 0, ShiftRule::any, ""}},
         when::helpShown, false, true, {}, {}},
        {Action::modelKey, {{"Escape", "", anyMods, ShiftRule::any, "Esc"}}, when::helpHidden | when::live, true, true,
         {trNoop("Esc")}, trNoop("Die Demo beenden")},
    };
    return entries;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Only single-byte keys ignore case, so Caps Lock does not turn T into another key; names such as
// ArrowLeft and characters of several bytes must match exactly.
bool sameKey(std::string_view a, std::string_view b)
{
    if (a.size() == 1 && b.size() == 1) return lower(a[0]) == lower(b[0]);
    return a == b;
}

// Modifiers, then Shift, then place or key must all fit. Ctrl+Z has mods 2, which equals undo's 2
// and differs from speakSummary's 0, so the two Z entries never both match.
bool matches(const Binding& b, const Chord& c)
{
    // Shift is left out of the exact comparison because on many layouts a character such as ?
    // cannot be typed without it; the binding's ShiftRule deals with it below.
    constexpr std::uint8_t held = modifiers::ctrl | modifiers::alt | modifiers::meta;
    if (b.mods != anyMods && (c.mods & held) != b.mods) return false;
    const bool shift = c.mods & modifiers::shift;
    if ((b.shift == ShiftRule::held && !shift) || (b.shift == ShiftRule::notHeld && shift)) return false;
    // Keypad bindings go by place, so they still work when Num Lock is off and the key reports
    // another name.
    if (!b.code.empty()) return c.code == b.code;
    return sameKey(c.key, b.key);
}

// Each set bit can only rule an entry out. helpHidden | live, 2 + 8 = 10, fails if the help is up
// or the demo has ended, and the zoom is not looked at.
bool applies(std::uint8_t need, const Situation& s)
{
    if ((need & when::helpShown) && !s.helpShown) return false;
    if ((need & when::helpHidden) && s.helpShown) return false;
    if ((need & when::zoomed) && !s.zoomedBeyondFit) return false;
    if ((need & when::live) && s.ended) return false;
    return true;
}

struct NamedKey {
    std::string_view name;
    std::int16_t code;
};
// modelKeyCode searches these names before it looks at the place. Two spellings of one key, such
// as Left and ArrowLeft, give the same code and so reach the model alike.
constexpr std::array namedKeys = {
    NamedKey{"Escape", keys::escape},     NamedKey{" ", keys::space},          NamedKey{"Spacebar", keys::space},
    NamedKey{"ArrowLeft", keys::left},    NamedKey{"ArrowUp", keys::up},       NamedKey{"ArrowRight", keys::right},
    NamedKey{"ArrowDown", keys::down},    NamedKey{"Left", keys::left},        NamedKey{"Up", keys::up},
    NamedKey{"Right", keys::right},       NamedKey{"Down", keys::down},        NamedKey{"Backspace", keys::backspace},
    NamedKey{"Tab", keys::tab},           NamedKey{"Enter", keys::enter},      NamedKey{"Shift", keys::shift},
    NamedKey{"Control", keys::control},   NamedKey{"Alt", keys::alt},          NamedKey{"PageUp", keys::pageUp},
    NamedKey{"PageDown", keys::pageDown}, NamedKey{"End", keys::end},          NamedKey{"Home", keys::home},
    NamedKey{"Insert", keys::insert},     NamedKey{"Delete", keys::del},
};

/// The number after `prefix` in `code`, or -1.
int numberAfter(std::string_view code, std::string_view prefix)
{
    if (code.size() <= prefix.size() || code.substr(0, prefix.size()) != prefix) return -1;
    int n = 0;
    for (char c : code.substr(prefix.size())) {
        // Testing n before it grows keeps it bounded: 100 can still become 1009 at most, and a
        // further digit is refused, so a long run of digits cannot overflow.
        if (c < '0' || c > '9' || n > 100) return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

// Tries the key's name first, then its place. The letter typed is not used, so a German keyboard's
// Z, which sits at KeyY, gives the code of Y. A keypad key that types a digit matches nothing and
// gives 0.
std::int16_t modelKeyCode(const Chord& chord)
{
    for (const NamedKey& k : namedKeys)
        if (chord.key == k.name) return k.code;
    const std::string_view code = chord.code;
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return std::int16_t(keys::letterA + (code[3] - 'A'));
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return std::int16_t(keys::digit0 + (code[5] - '0'));
    const int f = numberAfter(code, "F");
    // F5 gives 112 + 5 - 1 = 116; F25 and above fall through to 0.
    if (f >= 1 && f <= 24) return std::int16_t(keys::f1 + f - 1);
    return 0;
}

// Translates bit by bit, so the two sets of values need not agree. Meta has no counterpart and is
// dropped: Ctrl+Shift+Meta gives 2 + 1 = 3.
std::int16_t shiftStateOf(std::uint8_t mods)
{
    return std::int16_t((mods & modifiers::shift ? shiftState::shift : 0) | (mods & modifiers::ctrl ? shiftState::ctrl : 0) |
                        (mods & modifiers::alt ? shiftState::alt : 0));
}

// Folding Cmd into ctrl lets the table hold one binding per shortcut: Cmd+S on a Mac becomes mods
// 2 and saves, while Meta+S elsewhere becomes 8 and matches no binding of S.
std::uint8_t pageModifiers(bool shift, bool ctrl, bool alt, bool meta, bool mac)
{
    std::uint8_t m = 0;
    if (shift) m |= modifiers::shift;
    if (ctrl || (meta && mac)) m |= modifiers::ctrl;
    if (alt) m |= modifiers::alt;
    if (meta && !mac) m |= modifiers::meta;
    return m;
}

// Tests run in order: the focused button, exact bindings, bindings with any modifier, then the
// model. An empty answer has action none and cancelDefault false, so the host leaves the key
// alone.
ActionAnswer actionFor(const Chord& chord, const Situation& situation)
{
    const bool plain = (chord.mods & ~modifiers::shift) == 0;
    // Must come before the table, where Space is a model key; otherwise one press would work the
    // button and also start or pause the demo.
    if (situation.buttonFocused && plain && (chord.key == " " || chord.key == "Enter")) return {};
    // A key with its modifiers first (Ctrl+Left moves the view), then a key with any (Left turns).
    for (const bool anyHeld : {false, true}) {
        // With the view zoomed, Ctrl+Left finds panLeft in the first pass; unzoomed, that entry
        // does not apply and the second pass gives modelKey with code 37.
        for (const Entry& e : table()) {
            if (!applies(e.applies, situation)) continue;
            for (const Binding& b : e.keys) {
                if ((b.mods == anyMods) != anyHeld || !matches(b, chord)) continue;
                // A held T or F1 does not blink the bar or the help; the repeat is still the demo's.
                if (chord.repeat && !e.repeats) return {Action::none, 0, true};
                return {e.action, e.action == Action::modelKey ? modelKeyCode(chord) : std::int16_t(0), e.cancelDefault};
            }
        }
    }
    // Over the help no other key reaches the demo.
    if (situation.helpShown || situation.ended) return {};
    if (situation.focusMoves && chord.key == "Tab") return {};
    // No binding claims this key, so its default is not cancelled: Ctrl+T goes to the model as T
    // and the browser may still act on it. A key without a code arrives as 0.
    return {Action::modelKey, modelKeyCode(chord), false};
}

const std::vector<HelpRow>& helpRows()
{
    static const std::vector<HelpRow> rows = [] {
        // Entries with an empty `what` get no row: panLeft's text speaks for all four pan keys,
        // and toggleHelp's also tells how to close the help.
        std::vector<HelpRow> out;
        for (const Entry& e : table())
            if (!e.what.empty()) out.push_back({e.keyWords, e.what});
        return out;
    }();
    return rows;
}

std::string_view actionName(Action action)
{
    // There is no default case, so that a compiler can warn when a new Action has no name here.
    switch (action) {
    case Action::none: return "none";
    case Action::modelKey: return "modelKey";
    case Action::playPause: return "playPause";
    case Action::stepForward: return "stepForward";
    case Action::stepBack: return "stepBack";
    case Action::slower: return "slower";
    case Action::faster: return "faster";
    case Action::toStart: return "toStart";
    case Action::toEnd: return "toEnd";
    case Action::toggleBar: return "toggleBar";
    case Action::toggleHelp: return "toggleHelp";
    case Action::closeHelp: return "closeHelp";
    case Action::saveFigures: return "saveFigures";
    case Action::toggleLanguage: return "toggleLanguage";
    case Action::toggleChart: return "toggleChart";
    case Action::toggleExplanation: return "toggleExplanation";
    case Action::speakSummary: return "speakSummary";
    case Action::undo: return "undo";
    case Action::zoomIn: return "zoomIn";
    case Action::zoomOut: return "zoomOut";
    case Action::zoomReset: return "zoomReset";
    case Action::panLeft: return "panLeft";
    case Action::panRight: return "panRight";
    case Action::panUp: return "panUp";
    case Action::panDown: return "panDown";
    case Action::resetCar: return "resetCar";
    case Action::revealCells: return "revealCells";
    case Action::moveView: return "moveView";
    }
    return {};
}

std::string_view helpTitle() { return trNoop("Tasten und Maus"); }

// Built anew on each call, in the table's order, and owned by the caller. zoomIn gives Ctrl+Plus
// and Ctrl+= but not its other two bindings, whose docName is empty.
std::vector<DocumentedKey> documentedKeys()
{
    std::vector<DocumentedKey> out;
    for (const Entry& e : table())
        for (const Binding& b : e.keys)
            if (!b.docName.empty()) out.push_back({e.action, b.docName});
    return out;
}

}  // namespace zelvora

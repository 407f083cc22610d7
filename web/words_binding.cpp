// SPDX-License-Identifier: MIT
// What the page takes from the core besides the model: the action a key takes, the help's rows,
// the words in the language shown and the number formats. The page decides none of these itself.

#include <emscripten/emscripten.h>

#include <string>

#include "draw/actions.h"
#include "draw/display_list.h"
#include "draw/help_style.h"
#include "words/number_format.h"
#include "script/json_writer.h"
#include "words/words.h"

namespace {
/// A text handed to the page, valid until the next call of the same export.
const char* handed(std::string& keep, std::string text)
{
    keep = std::move(text);
    return keep.c_str();
}
}  // namespace

extern "C" {

/// The action for a keydown: `key` and `code` as the browser gives them, `mods` from
/// zvPageModifiers, `situation` bits: 1 the help shows, 2 zoomed beyond the fit, 4 a button has the
/// focus, 8 the demo has ended. Answers the action's number, +256 where the browser's own action
/// must be cancelled, + the model's key code times 65536.
EMSCRIPTEN_KEEPALIVE int zvActionFor(const char* key, const char* code, int mods, int repeat, int situation)
{
    zelvora::Situation s;
    s.helpShown = situation & 1;
    s.zoomedBeyondFit = situation & 2;
    s.buttonFocused = situation & 4;
    s.ended = situation & 8;
    s.focusMoves = true;
    const zelvora::ActionAnswer a = zelvora::actionFor({key, code, std::uint8_t(mods), repeat != 0}, s);
    return int(a.action) | (a.cancelDefault ? 256 : 0) | (int(a.modelKey) << 16);
}

/// The chord's modifiers: on a Mac, Cmd counts as Ctrl.
EMSCRIPTEN_KEEPALIVE int zvPageModifiers(int shift, int ctrl, int alt, int meta, int mac)
{
    return zelvora::pageModifiers(shift, ctrl, alt, meta, mac);
}

/// The model's modifier state (Shift 1, Ctrl 2, Alt 4) of the chord's modifiers.
EMSCRIPTEN_KEEPALIVE int zvShiftState(int mods) { return zelvora::shiftStateOf(std::uint8_t(mods)); }

/// The actions' names by number, as JSON: ["none", "modelKey", ...].
EMSCRIPTEN_KEEPALIVE const char* zvActionNames()
{
    static std::string text;
    std::string out;
    zelvora::JsonWriter json(out);
    json.beginArray();
    // The actions are numbered from 0 with no gaps; the first without a name ends them.
    for (int i = 0; i < 256; ++i) {
        const std::string_view name = zelvora::actionName(zelvora::Action(i));
        if (name.empty()) break;
        json.value(name);
    }
    json.endArray();
    return handed(text, out);
}

/// How far a pan key moves the view, in CSS pixels.
EMSCRIPTEN_KEEPALIVE double zvPanStep() { return zelvora::panStep; }

/// The help in the language shown: {"title": ..., "rows": [[[key, ...], what], ...], "style": {...}},
/// the style as CSS values of the page's custom properties --zv-help-NAME (help_style.h).
EMSCRIPTEN_KEEPALIVE const char* zvHelp()
{
    namespace style = zelvora::helpStyle;
    static std::string text;
    std::string out;
    zelvora::JsonWriter json(out);
    json.beginObject().key("title").value(zelvora::tr(zelvora::helpTitle())).key("rows").beginArray();
    for (const zelvora::HelpRow& row : zelvora::helpRows()) {
        json.beginArray().beginArray();
        for (std::string_view k : row.keys) json.value(zelvora::tr(k));
        json.endArray().value(zelvora::tr(row.what)).endArray();
    }
    json.endArray().key("style").beginObject();
    const auto px = [](int n) { return std::to_string(n) + "px"; };
    const auto colour = [](std::uint32_t rgb) {
        constexpr char digits[] = "0123456789abcdef";
        std::string css = "#";
        for (int shift = 20; shift >= 0; shift -= 4) css += digits[(rgb >> shift) & 0xF];
        return css;
    };
    const std::string_view face = zelvora::draw::familyOf(zelvora::draw::FontRole::help).shipped;
    json.key("family").value("\"" + std::string(face) + "\"").key("body").value(px(style::bodyPx));
    json.key("title-size").value(px(style::titlePx)).key("padding").value(px(style::padding));
    json.key("column-gap").value(px(style::columnGap)).key("title-gap").value(px(style::titleGap));
    json.key("radius").value(px(style::cornerRadius)).key("border-width").value(px(style::borderWidth));
    json.key("background").value(colour(style::background)).key("border").value(colour(style::border));
    json.key("title").value(colour(style::title)).key("text").value(colour(style::text));
    json.endObject().endObject();
    return handed(text, out);
}

/// 0 German, 1 English.
EMSCRIPTEN_KEEPALIVE int zvLanguage() { return int(zelvora::language()); }
EMSCRIPTEN_KEEPALIVE void zvSetLanguage(int language)
{
    zelvora::setLanguage(language == 1 ? zelvora::Language::en : zelvora::Language::de);
}
/// The language of the first of these tags (JSON array of strings or one per line) the catalogue
/// has, 0 German where none is.
EMSCRIPTEN_KEEPALIVE int zvPreferredLanguage(const char* tagsByLine)
{
    std::vector<std::string> tags;
    std::string tag;
    for (const char* c = tagsByLine; *c; ++c) {
        if (*c == '\n') {
            tags.push_back(tag);
            tag.clear();
        } else {
            tag += *c;
        }
    }
    tags.push_back(tag);
    return int(zelvora::preferredLanguage(tags));
}

/// The words in the language shown, as JSON: {"German": "shown", ...}.
EMSCRIPTEN_KEEPALIVE const char* zvWords()
{
    static std::string text;
    std::string out;
    zelvora::JsonWriter json(out);
    json.beginObject();
    for (const auto& [german, shown] : zelvora::catalogue(zelvora::language())) json.key(german).value(shown);
    json.endObject();
    return handed(text, out);
}

EMSCRIPTEN_KEEPALIVE const char* zvTimeText(double ms)
{
    static std::string text;
    return handed(text, zelvora::simulatedTimeText(std::int64_t(ms > 0 ? ms : 0)));
}
EMSCRIPTEN_KEEPALIVE const char* zvClockText(double ms)
{
    static std::string text;
    return handed(text, zelvora::clockText(std::int64_t(ms > 0 ? ms : 0)));
}
EMSCRIPTEN_KEEPALIVE const char* zvSpeedText(int percent)
{
    static std::string text;
    return handed(text, zelvora::speedFactorText(percent));
}
EMSCRIPTEN_KEEPALIVE const char* zvMebibytesText(double bytes)
{
    static std::string text;
    return handed(text, zelvora::mebibytesText(bytes));
}
EMSCRIPTEN_KEEPALIVE const char* zvPercentText(double percent)
{
    static std::string text;
    return handed(text, zelvora::percentText((long long)percent));
}

}  // extern "C"

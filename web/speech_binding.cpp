// SPDX-License-Identifier: MIT
// What the page tells a screen reader, decided in the core as the window decides it: the spoken
// items (each whole, in reading order, at most once a second while the model runs) and what the
// page says of its own accord at the spoken pace, for the page to write into its live regions.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "live/live_session.h"
#include "live/spoken_sentences.h"
#include "live/spoken_updates.h"
#include "script/json_writer.h"

namespace zelvora {
/// The page binding's live session (a new one at every start and replay).
LiveSession& pageLive();
}  // namespace zelvora

namespace {

struct PageSpeech {
    const zelvora::LiveSession* live = nullptr;
    zelvora::SpokenUpdates updates;
    std::string out;
};

PageSpeech& speech()
{
    static PageSpeech s;
    return s;
}

const char* itemRole(zelvora::SpokenItem::Role role)
{
    switch (role) {
    case zelvora::SpokenItem::Role::figure: return "figure";
    case zelvora::SpokenItem::Role::field: return "field";
    case zelvora::SpokenItem::Role::text: break;
    }
    return "text";
}

}  // namespace

extern "C" {

/// The language changed: the next follow says so at once, in the new language.
EMSCRIPTEN_KEEPALIVE void zvSpeechLanguage() { speech().updates.announceLanguage(); }

/// After every step of the page and at the time it was told to come back: JSON with the items
/// when they changed ("items": [[role, name, description], ...]), what to say now ("said"), and
/// in how many ms to come again ("due", -1: not unless something happens). `ask` is the summary key.
EMSCRIPTEN_KEEPALIVE const char* zvSpeechFollow(double nowMs, int ask)
{
    PageSpeech& s = speech();
    const zelvora::LiveSession& live = zelvora::pageLive();
    bool fresh = false;
    if (s.live != &live) {
        // Another drive: what was told of the last one says nothing of this one.
        s.live = &live;
        s.updates = {};
        fresh = true;
    }
    const auto now = std::int64_t(std::floor(std::clamp(nowMs, 0.0, 9007199254740992.0)));
    const zelvora::SpokenUpdate update = s.updates.follow(live, now, ask != 0);
    const bool changed = fresh || !update.changed.empty();

    s.out.clear();
    zelvora::JsonWriter w(s.out);
    w.beginObject();
    if (changed) {
        w.key("items").beginArray();
        for (const zelvora::SpokenItem& i : s.updates.scene().items())
            w.beginArray().value(itemRole(i.role)).value(i.name).value(i.description).endArray();
        w.endArray();
    }
    if (update.said) w.key("said").value(*update.said);
    w.key("due").value(update.dueMs ? std::max<std::int64_t>(0, *update.dueMs - now) : std::int64_t(-1));
    w.endObject();
    return s.out.c_str();
}

/// The overview map in words, as the window's field says it.
EMSCRIPTEN_KEEPALIVE const char* zvMapSentence()
{
    PageSpeech& s = speech();
    s.out = zelvora::mapSentence();
    return s.out.c_str();
}

}  // extern "C"

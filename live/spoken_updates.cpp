// SPDX-License-Identifier: MIT
#include "live/spoken_updates.h"

#include <algorithm>

#include "live/live_session.h"
#include "live/spoken_sentences.h"

namespace zelvora {

// Runs the scene and the pace on one clock reading and merges their results into one update for
// the host.
SpokenUpdate SpokenUpdates::follow(const LiveSession& live, std::int64_t realMs, bool askSummary)
{
    SpokenUpdate u;
    u.changed = scene_.follow(live.form(), live.playing(), realMs);
    pace_.observe(spokenMoment(live), realMs);
    if (askSummary) pace_.askSummary();
    u.said = pace_.take(realMs);
    u.dueMs = scene_.due();
    // The earlier wait wins: 1500 and 1200 give 1200; if only one waits, its time stands.
    if (const std::optional<std::int64_t> next = pace_.due()) u.dueMs = u.dueMs ? std::min(*u.dueMs, *next) : next;
    return u;
}

void SpokenUpdates::announceLanguage() { pace_.announce(languageSentence()); }

}  // namespace zelvora

// SPDX-License-Identifier: MIT
#include "live/spoken_sentences.h"

#include <algorithm>

#include "words/words.h"

namespace zelvora {

// Builds the spoken sentences as strings from plain numbers, keeping no state of its own. Each
// template goes through tr(), and fill() puts the numbers in as text. The summary and the pause
// sentence both take their time from spokenTime(), so the two read alike.
std::string spokenTime(std::int64_t simulatedMs)
{
    // A negative time counts as zero, and tenths are cut, not rounded: 65432 ms gives 654 tenths,
    // told as "1:05,4".
    const std::int64_t tenths = std::max<std::int64_t>(0, simulatedMs) / 100;
    const std::int64_t seconds = tenths / 10 % 60;
    return std::to_string(tenths / 600) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds) + "," +
           std::to_string(tenths % 10);
}

std::string summarySentence(std::int64_t simulatedMs, std::int64_t centralBase, std::int64_t distributedBase)
{
    const std::string time = spokenTime(simulatedMs);
    const std::string central = std::to_string(centralBase);
    const std::string distributed = std::to_string(distributedBase);
    // Before the first interval neither has sent anything, and a ratio of nothing says nothing.
    if (distributedBase <= 0)
        return fill(tr("Nach %1: zentral %2 Nachrichten an die Basis, verteilt %3"), {time, central, distributed});
    // Rounded to whole times: the listener wants the size of the gap, not its decimals.
    const std::int64_t times = (centralBase + distributedBase / 2) / distributedBase;
    // Adding half the divisor before the integer division rounds to the nearest: 150 against 100
    // gives 2, 149 gives 1.
    return fill(tr("Nach %1: zentral %2 Nachrichten an die Basis, verteilt %3, %4-mal so viele"),
                {time, central, distributed, std::to_string(times)});
}

std::string cellSentence(int cell, int leader)
{
    // Both arguments are indexes from 0: cell 4 with leader 36 is told as cell 5, node 37.
    return fill(tr("Zelle %1, Leiterknoten %2"), {std::to_string(cell + 1), std::to_string(leader + 1)});
}

std::string leftFieldSentence() { return std::string(tr("Auto hat das Feld verlassen")); }
std::string enteredFieldSentence() { return std::string(tr("Auto wieder im Feld")); }
std::string pausedSentence(std::int64_t simulatedMs) { return fill(tr("Angehalten bei %1"), {spokenTime(simulatedMs)}); }
std::string replayEndedSentence() { return std::string(tr("Aufzeichnung zu Ende")); }

std::string languageSentence()
{
    // Reads the language at the call, so switch first and then ask.
    return std::string(language() == Language::de ? tr("Sprache: Deutsch") : tr("Sprache: Englisch"));
}

std::string mapSentence()
{
    return std::string(
        tr("Übersichtskarte: wahrer Weg des Autos als graue Punkte, verfolgter Weg von Knoten zu Knoten als dunkelblaue Linien"));
}

}  // namespace zelvora

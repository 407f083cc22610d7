// SPDX-License-Identifier: MIT
#pragma once

// Every sentence the program speaks of its own accord, for the window, the page and the chart
// alike: one wording, so that a student hears the same words whichever host they use. The parts
// are counted as people count them (cells 1..9, nodes 1..81).

#include <cstdint>
#include <string>

namespace zelvora {

/// "Nach 0:42,0: zentral 4536 Nachrichten an die Basis, verteilt 56, 81-mal so viele": what both
/// approaches have sent to the base station after that much simulated time.
[[nodiscard]] std::string summarySentence(std::int64_t simulatedMs, std::int64_t centralBase, std::int64_t distributedBase);
/// The car has been measured in another cell: "Zelle 5, Leiterknoten 37".
[[nodiscard]] std::string cellSentence(int cell, int leader);
[[nodiscard]] std::string leftFieldSentence();     ///< "Auto hat das Feld verlassen"
[[nodiscard]] std::string enteredFieldSentence();  ///< "Auto wieder im Feld"
/// "Angehalten bei 0:42,0": the time makes each pause a new sentence.
[[nodiscard]] std::string pausedSentence(std::int64_t simulatedMs);
[[nodiscard]] std::string replayEndedSentence();  ///< "Aufzeichnung zu Ende"
/// The language now shown, named in it: "Sprache: Deutsch", "Language: English".
[[nodiscard]] std::string languageSentence();
/// The overview map in words, for the field's text and the page's description alike.
[[nodiscard]] std::string mapSentence();

/// Simulated time as it is spoken and shown: minutes, seconds and tenths with a decimal comma,
/// "0:42,0".
[[nodiscard]] std::string spokenTime(std::int64_t simulatedMs);

}  // namespace zelvora

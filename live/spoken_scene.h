// SPDX-License-Identifier: MIT
#pragma once

// What a screen reader says of the window, Qt-free: the labels in reading order under the names a
// listener needs, and the field told in words. People count from 1, so cells are told as 1..9 and
// nodes as 1..81; the model's indexes are one less.

#include <string>
#include <vector>

#include "core/controls.h"
#include "words/words.h"

namespace zelvora {

struct FrmMain;

struct SpokenLabel {
    const Label* label = nullptr;
    /// The caption; for a figure the approach and the row it belongs to, since "0" alone says nothing.
    std::string name;
    bool isFigure = false;
};

// German, the catalogue's keys: a host shows them through tr().
inline constexpr const char* spokenFieldName = trNoop("Feld");
inline constexpr const char* spokenMapName = trNoop("Übersichtskarte");
inline constexpr const char* spokenMapDescription =
    trNoop("Wahrer Weg des Autos als graue Punkte, verfolgter Weg von Knoten zu Knoten als dunkelblaue Linien");

/// Every label of the window: the title first, then the panel row by row, each figure after its row.
[[nodiscard]] std::vector<SpokenLabel> spokenLabels(const FrmMain& form);

/// "Auto in Zelle 5, Leiterknoten 37, nächster Knoten 40", or that the car is off the field or not
/// yet measured.
[[nodiscard]] std::string fieldDescription(const FrmMain& form);

}  // namespace zelvora

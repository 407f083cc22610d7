// SPDX-License-Identifier: MIT
#pragma once

// What a screen reader reads of the scene, Qt-free and the same for the window and the page: the
// items in the order the eye reads them (the title, the field with its map, then the panel row by
// row), each whole in itself, and which of them changed since they were last told. People count
// from 1, so cells are told as 1..9 and nodes as 1..81; the model's indexes are one less.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/controls.h"

namespace zelvora {

struct FrmMain;

struct SpokenItem {
    enum class Role : std::uint8_t { text, figure, field };
    Role role = Role::text;
    /// Whole, as a reader says the object: a figure with its approach, its row and its number
    /// ("Zentraler Ansatz (extrem), Multi-Hop an Basis: 6318"), the field with where the car is
    /// ("Feld: Auto in Zelle 5, Leiterknoten 37, nächster Knoten 40").
    std::string name;
    /// What a review reads: for a figure its name, for the field its name, where the car is and
    /// the map. Figures and the field keep one length however their numbers grow, padded with
    /// spaces: a reader that remembers how long a text was when its review began then still
    /// reads all of it.
    std::string text;
    /// The field: where the car is; empty for the rest.
    std::string description;
    /// Where it shows, in window twips: a figure's row from its caption to its number.
    RectF rect;
    /// A figure's number; 0 for the rest.
    double value = 0;
};

/// Whether the car's centre is on the field, as the interval tick finds it.
[[nodiscard]] bool carOnField(const FrmMain& form);

/// "Auto in Zelle 5, Leiterknoten 37, nächster Knoten 40", or that the car is off the field or not
/// yet measured.
[[nodiscard]] std::string fieldDescription(const FrmMain& form);

/// Every item of the scene in reading order.
[[nodiscard]] std::vector<SpokenItem> spokenItems(const FrmMain& form);

/// The items as last told, and which changed. While the model runs the figures change every
/// interval; they are told at most once a second, for a reader cannot follow more (and the page
/// lays itself out anew at each write). At once when the model does not run.
class SpokenScene {
public:
    static constexpr std::int64_t tellEveryMs = 1000;

    /// After every handler and frame: the indexes of the items that changed since last told, if
    /// it is time to tell them; empty otherwise.
    std::vector<std::size_t> follow(const FrmMain& form, bool running, std::int64_t realMs);
    /// When follow should be called again to tell what is held back, if anything is.
    [[nodiscard]] std::optional<std::int64_t> due() const;
    [[nodiscard]] const std::vector<SpokenItem>& items() const { return items_; }
    /// The items as told the time before, to say what a changed one was.
    [[nodiscard]] const std::vector<SpokenItem>& before() const { return before_; }

private:
    std::vector<SpokenItem> items_, before_;
    std::optional<std::int64_t> told_;  ///< when the items were last taken from the model
    bool held_ = false;                 ///< a change was seen and not yet told
};

}  // namespace zelvora

// SPDX-License-Identifier: MIT
#pragma once

// The time bar, decided once for both hosts: which controls it has, in which order, their words
// and keys, when they are enabled, and what its clock and slider show. The window and the page
// build their native controls from this and show what timeBarView() answers.
//
// The decisions: the transport in the order of a media player (one interval back, play or pause,
// one interval forward), then slower, the speed and faster; each of these an icon with its name
// and key as tooltip and accessible name, the actions after them as words. Slower is disabled at
// the slowest speed and faster at the fastest. The clock and the slider move once an interval
// while the demo plays (the clock's tenths would repaint the bar ten times a second for nothing),
// and stand at the exact moment when it is held. The bar sits below the scene, across the whole
// width (under a panel beside the scene too), in a row of its own, never over the scene, in the
// host's own colours.

#include <array>
#include <cstdint>
#include <string_view>

#include "words/words.h"

namespace zelvora {

class LiveSession;

struct TimeBarControl {
    std::string_view command;  ///< the host's name for it: stepBack, playPause, stepForward, slower, faster
    std::string_view name;     ///< its German name (the play button's when paused)
    std::string_view key;      ///< the key that does the same, as the tooltip names it
};

inline constexpr std::array<TimeBarControl, 5> timeBarControls{{
    {"stepBack", trNoop("Ein Intervall zurück"), "Komma"},
    {"playPause", trNoop("Abspielen"), "Leertaste"},
    {"stepForward", trNoop("Ein Intervall vor"), "Punkt"},
    {"slower", trNoop("Langsamer"), "<"},
    {"faster", trNoop("Schneller"), ">"},
}};
/// The play button's name while the demo plays.
inline constexpr std::string_view pauseName = trNoop("Anhalten");

struct TimeBarView {
    bool playing = false;
    int speedPercent = 100;
    bool slowerEnabled = true;
    bool fasterEnabled = true;
    std::int64_t positionMs = 0;  ///< drive ms shown by the clock and the slider
    std::int64_t durationMs = 0;
    std::int32_t interval = 0;
    bool canUndo = false;
    bool operator==(const TimeBarView&) const = default;
};

[[nodiscard]] TimeBarView timeBarView(const LiveSession& live);

}  // namespace zelvora

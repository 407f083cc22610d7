// SPDX-License-Identifier: MIT
#pragma once

// Where the page finds a display list in the WebAssembly memory: byte offsets and counts, read by
// the page as 32-bit words by the field offsets the build writes from this (display_list_js).

#include <cstdint>

namespace zelvora {

/// A list's commands, layers and texts; for the scene also its marks, what changed, its device
/// size and how the car glides (the legend's symbols leave those 0).
struct PageList {
    std::uint32_t commands = 0, commandCount = 0, layers = 0, layerCount = 0, strings = 0, stringBytes = 0;
    std::uint32_t marks = 0, markCount = 0, changed = 0, changedCount = 0;
    std::int32_t deviceWidth = 0, deviceHeight = 0;
    std::uint32_t glides = 0, spare = 0, spare1 = 0, spare2 = 0;
    /// While the car's timer runs it goes straight on, a step of the vehicle tick at each tick:
    /// device pixels per millisecond, for the compositor to move its layer along between steps.
    double glideX = 0, glideY = 0;
};

}  // namespace zelvora

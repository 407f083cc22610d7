// SPDX-License-Identifier: MIT
#pragma once

// A display list as readable text, one command a line, for `zelvora-script --draw` and its golden
// files: a visual change is a readable diff. Numbers are the shortest text that reads back to the
// same value, so every build prints the same bytes.

#include <optional>
#include <string>
#include <string_view>

#include "draw/display_list.h"
#include "draw/scene_drawer.h"

namespace zelvora::draw {

/// The layers of `list` whose revision differs from `since` (all of them where `since` is null),
/// then the marks and the changed rectangles.
[[nodiscard]] std::string listText(const DisplayList& list, const std::vector<DeviceRect>& changed,
                                   const DisplayList* since);

/// A view written WIDTHxHEIGHT,SCALE,RATIO (logical pixels, logical pixels per design pixel,
/// device pixels per logical pixel), e.g. 1280x1024,1,1.25; nothing where it is not one: sizes of
/// 1 to 16384, a scale of 0.1 to 3, a ratio of 0.5 to 4.
[[nodiscard]] std::optional<ViewState> parseView(std::string_view text);

}  // namespace zelvora::draw

// SPDX-License-Identifier: MIT
#pragma once

// A display list as readable text, one command a line, for `zelvora-script --draw` and its golden
// files: a visual change is a readable diff. Numbers are the shortest text that reads back to the
// same value, so every build prints the same bytes.

#include <string>

#include "draw/display_list.h"

namespace zelvora::draw {

/// The layers of `list` whose revision differs from `since` (all of them where `since` is null),
/// then the marks and the changed rectangles.
[[nodiscard]] std::string listText(const DisplayList& list, const std::vector<DeviceRect>& changed,
                                   const DisplayList* since);

}  // namespace zelvora::draw

// SPDX-License-Identifier: MIT
#pragma once

// The help over the scene as a display list of its own, in the panel's device pixels from its
// top-left corner: the paper with its navy edge, the title, and the table of actions' rows in the
// language shown, keys bold, in the faces, sizes and colours of help_style.h. Its columns come
// from the face's advance widths, never from a host's measuring.

#include <string>

#include "draw/actions.h"
#include "draw/display_list.h"

namespace zelvora::draw {

struct HelpPanel {
    DisplayList list;         ///< one layer, the scene's
    int width = 0, height = 0;  ///< logical pixels
};

/// The help at a device-pixel ratio, in the words shown now.
[[nodiscard]] HelpPanel drawHelp(double ratio);
/// A row's keys in the words shown now, as the help shows them: "F1, ?".
[[nodiscard]] std::string helpKeysText(const HelpRow& row);

}  // namespace zelvora::draw

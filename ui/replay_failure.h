// SPDX-License-Identifier: MIT
#pragma once

// A replay in the window that cannot go on ends as zelvora-script's run does: its message on
// standard error (in the language shown), the same for a person in a box over the window, and the
// program ends (status 1) once the box is closed.

class QWidget;

namespace zelvora {

struct ReplayFailure;

void tellReplayFailure(QWidget& window, const ReplayFailure& failure);

}  // namespace zelvora

// SPDX-License-Identifier: MIT
#pragma once

// A drive's commands as the lines of its script.

#include "live/timeline.h"
#include "script/recorder.h"

namespace zelvora {

/// Writes `command` with the pause before it (a state line is the replay's own and writes nothing).
void recordCommand(Recorder& script, const DriveCommand& command);

}  // namespace zelvora

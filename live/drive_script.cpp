// SPDX-License-Identifier: MIT
#include "live/drive_script.h"

namespace zelvora {

void recordCommand(Recorder& script, const DriveCommand& c)
{
    switch (c.kind) {
    case DriveCommand::Kind::key: script.key(c.time, c.code); break;
    case DriveCommand::Kind::press: script.press(c.time, c.code, c.x, c.y); break;
    // Only the width is written. Read back by a replay, the command carries height -1, which
    // LiveSession::execute takes as the height the form has at that moment.
    case DriveCommand::Kind::resize: script.resize(c.time, c.x); break;
    case DriveCommand::Kind::tickCar: script.tick(c.time, true, c.count); break;
    case DriveCommand::Kind::tickSystem: script.tick(c.time, false, c.count); break;
    case DriveCommand::Kind::state: break;
    }
}

}  // namespace zelvora

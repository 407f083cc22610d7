// SPDX-License-Identifier: MIT
#pragma once

#include <iosfwd>

#include "script/mark_log.h"
#include "core/frm_main.h"

namespace zelvora {

/// Writes the window's state as one JSON line, with the marks drawn since the previous state line
/// (which the log then forgets).
void writeStateLine(std::ostream& out, const FrmMain& form, MarkLog& marks);

}  // namespace zelvora

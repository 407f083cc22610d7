// SPDX-License-Identifier: MIT
#pragma once

// A state line of a script played in a live host. The host keeps the marks drawn since the one
// before as zelvora-script keeps them, in a MarkLog (memory, then a temporary file, within its
// budget). Where that budget or the temporary folder fails, the line could not be true: the replay
// fails as the script does, with the script's words, and the German ones for the window.

#include <optional>
#include <string>

#include "core/frm_main.h"
#include "script/mark_log.h"

namespace zelvora {

struct ReplayFailure {
    std::string message;  ///< English, as zelvora-script writes it after "line N: "
    std::string german;   ///< the same for a person, in the language shown
    std::string said;     ///< `message` in the language shown, as zelvora-script writes it in that language
};

/// Why `marks` cannot be kept for a state line: both texts of the log's failure.
[[nodiscard]] ReplayFailure replayFailureOf(const MarkLog& marks);

/// The state line (without its line end) with the marks of `marks` (which it then forgets), or
/// why it cannot be written.
[[nodiscard]] std::optional<ReplayFailure> replayStateLine(const FrmMain& form, MarkLog& marks, std::string& line);

}  // namespace zelvora

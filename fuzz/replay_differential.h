// SPDX-License-Identifier: MIT
#pragma once

// The window plays a script in real time, a slice of simulated time per frame; the headless runner
// runs it at once. Both must print the same state lines, however the slices fall.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelvora::fuzz {

/// The simulated milliseconds a script asks for (advance, and each tick at its timer's period), or
/// nothing if a line of it is malformed.
[[nodiscard]] std::optional<std::int64_t> scriptDuration(std::string_view script);

/// The state lines of the script played as the window plays it, the host's clock moving on by
/// `sliceMs` before each step.
[[nodiscard]] std::string replayInSlices(std::string_view script, std::int64_t sliceMs);

/// Does the script cut in pieces of `pieceBytes` (as the page reads a file) give the lines and the
/// error that the stream reader gives?
[[nodiscard]] bool cutsAlike(std::string_view script, std::size_t pieceBytes);

}  // namespace zelvora::fuzz

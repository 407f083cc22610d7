// SPDX-License-Identifier: MIT
#pragma once

// The numbers both hosts show and say around the model, written once (beside the words, so that
// the spoken text of the live host uses them too): the simulated time, the speed and percentages,
// each in the convention of the language shown (German writes "1:05,3", "0,25×" and
// "110 %", English "1:05.3", "0.25×" and "110%"). The model's own figures are no part of this:
// they are plain digits, the same in every language.

#include <cstdint>
#include <string>

#include "words/words.h"

namespace zelvora {

/// The simulated time as minutes, seconds and tenths, "1:05,3"; the tenths are cut, not rounded,
/// so that the time shown has been reached.
[[nodiscard]] std::string simulatedTimeText(std::int64_t ms, Language language = zelvora::language());
/// Minutes and whole seconds, "1:05", for the length of a recording.
[[nodiscard]] std::string clockText(std::int64_t ms);
/// The speed as a factor of real time: 25 -> "0,25×", 100 -> "1×".
[[nodiscard]] std::string speedFactorText(int percent, Language language = zelvora::language());
/// A size in MiB, rounded to at most one decimal: 52953088 bytes -> "50,5".
[[nodiscard]] std::string mebibytesText(double bytes, Language language = zelvora::language());
/// A whole percentage: "110 %".
[[nodiscard]] std::string percentText(long long percent, Language language = zelvora::language());

}  // namespace zelvora

// SPDX-License-Identifier: MIT
#pragma once

// Input shown back in an error message: a script line may hold any bytes, and a terminal must
// never receive a control byte or a broken UTF-8 sequence from it.

#include <cstddef>
#include <string>
#include <string_view>

namespace zelvora {

/// The length of the valid UTF-8 sequence that starts at byte `i` of `s`, or 0 where there is
/// none (no overlong forms, no surrogates, nothing beyond U+10FFFF).
[[nodiscard]] std::size_t utf8SequenceLength(std::string_view s, std::size_t i);

/// The word with every control byte (C0 and C1), DEL and byte outside valid UTF-8 written as
/// \xNN, every other character of the Unicode categories Cc, Cf, Zl, Zp, Co and Cs and every
/// unassigned one (the table of script/hidden_characters.inc) as \uNNNN or \UNNNNNNNN, and the
/// backslash as \\; cut after `maxCharacters` characters with "...".
[[nodiscard]] std::string printable(std::string_view word, std::size_t maxCharacters = 40);

/// The Unicode version whose categories decide what printable() escapes.
[[nodiscard]] const char* printableUnicodeVersion();

}  // namespace zelvora

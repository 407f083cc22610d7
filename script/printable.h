// SPDX-License-Identifier: MIT
#pragma once

// Input shown back in an error message: a script line may hold any bytes, and a terminal must
// never receive a control byte or a broken UTF-8 sequence from it.

#include <cstddef>
#include <string>
#include <string_view>

namespace zelvora {

/// The word with every control byte (C0 and C1), DEL and byte outside valid UTF-8 written as
/// \xNN, and every invisible format or direction mark (U+200B..U+200F, U+202A..U+202E,
/// U+2060..U+2069, U+FEFF and the like) as \uNNNN, cut after `maxCharacters` characters with "...".
[[nodiscard]] std::string printable(std::string_view word, std::size_t maxCharacters = 40);

}  // namespace zelvora

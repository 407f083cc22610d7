// SPDX-License-Identifier: MIT
#pragma once

// Input shown back in an error message: a script line may hold any bytes, and a terminal must
// never receive a control byte or a broken UTF-8 sequence from it.

#include <cstddef>
#include <string>
#include <string_view>

namespace zelvora {

/// The word with every control byte, DEL and byte outside valid UTF-8 written as \xNN, cut after
/// `maxCharacters` characters with "...".
[[nodiscard]] std::string printable(std::string_view word, std::size_t maxCharacters = 40);

}  // namespace zelvora

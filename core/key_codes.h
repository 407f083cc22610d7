// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace zelvora {

/// The platform's key codes as the window's key handler receives them. The handler has commands
/// for Esc, Space and the arrows only; every other code is a key without a command, recorded all the
/// same.
namespace keys {
inline constexpr std::int16_t backspace = 8;
inline constexpr std::int16_t tab = 9;
inline constexpr std::int16_t enter = 13;
inline constexpr std::int16_t shift = 16;
inline constexpr std::int16_t control = 17;
inline constexpr std::int16_t alt = 18;
inline constexpr std::int16_t escape = 27;
inline constexpr std::int16_t space = 32;
inline constexpr std::int16_t pageUp = 33;
inline constexpr std::int16_t pageDown = 34;
inline constexpr std::int16_t end = 35;
inline constexpr std::int16_t home = 36;
inline constexpr std::int16_t left = 37;
inline constexpr std::int16_t up = 38;
inline constexpr std::int16_t right = 39;
inline constexpr std::int16_t down = 40;
inline constexpr std::int16_t insert = 45;
inline constexpr std::int16_t del = 46;
inline constexpr std::int16_t digit0 = 48;     ///< '0'..'9' follow
inline constexpr std::int16_t letterA = 65;    ///< 'A'..'Z' follow
inline constexpr std::int16_t f1 = 112;        ///< F1..F24 follow
}  // namespace keys

/// The modifier state the key and mouse handlers receive (`shift`).
namespace shiftState {
inline constexpr std::int16_t shift = 1;
inline constexpr std::int16_t ctrl = 2;
inline constexpr std::int16_t alt = 4;
}  // namespace shiftState

namespace buttons {
inline constexpr std::int16_t left = 1;
inline constexpr std::int16_t right = 2;
inline constexpr std::int16_t middle = 4;
}  // namespace buttons

}  // namespace zelvora

// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace zelvora {

/// The key codes the window's key handler understands; any other code is a key without a command.
namespace keys {
inline constexpr std::int16_t escape = 27;
inline constexpr std::int16_t space = 32;
inline constexpr std::int16_t left = 37;
inline constexpr std::int16_t up = 38;
inline constexpr std::int16_t right = 39;
inline constexpr std::int16_t down = 40;
}  // namespace keys

namespace buttons {
inline constexpr std::int16_t left = 1;
inline constexpr std::int16_t right = 2;
inline constexpr std::int16_t middle = 4;
}  // namespace buttons

}  // namespace zelvora

// SPDX-License-Identifier: MIT
#pragma once

// Floating-point text conversion that behaves the same on every standard library we build with.
// Where the library has floating-point std::to_chars / std::from_chars these are those; where it
// lacks them (the libc++ of the WebAssembly toolchain) a fallback on strtod and snprintf gives the
// same text and the same values, independent of the locale's decimal point.

#include <charconv>
#include <version>

namespace zelvora::portable {

/// Shortest text that reads back to the same value, "%f" or "%e" style, whichever is shorter.
std::to_chars_result to_chars(char* first, char* last, float value);
std::to_chars_result to_chars(char* first, char* last, double value);
/// Reads a decimal number as std::from_chars does (no leading '+', no blanks).
std::from_chars_result from_chars(const char* first, const char* last, double& value,
                                  std::chars_format format = std::chars_format::general);

/// The fallbacks themselves, always built, so a native test can hold them against the library.
std::to_chars_result fallbackToChars(char* first, char* last, float value);
std::to_chars_result fallbackToChars(char* first, char* last, double value);
std::from_chars_result fallbackFromChars(const char* first, const char* last, double& value,
                                         std::chars_format format);

}  // namespace zelvora::portable

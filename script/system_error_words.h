// SPDX-License-Identifier: MIT
#pragma once

// Why the system refused a file, as a person reads it: one German sentence per error number, the
// system's own English words only where no sentence fits.

#include <string>

namespace zelvora {

/// A sentence ending with a full stop, for a message that names the file before it.
[[nodiscard]] std::string systemErrorWords(int error);

}  // namespace zelvora

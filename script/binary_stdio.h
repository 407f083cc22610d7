// SPDX-License-Identifier: MIT
#pragma once

// Windows' C runtime opens the standard streams in text mode: it writes "\n" as "\r\n" and takes
// a Ctrl-Z byte in the input for its end. A script and its state lines are the same bytes on every
// system, so the headless runner reads and writes them untranslated. Elsewhere this does nothing.

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <cstdio>
#endif

namespace zelvora {

inline void useBinaryStandardStreams()
{
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}

}  // namespace zelvora

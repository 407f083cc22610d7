// SPDX-License-Identifier: MIT
#include "script/system_error_words.h"

#include <cerrno>
#include <cstring>

#include "script/printable.h"
#include "words/words.h"

namespace zelvora {

// Maps an errno value to a whole sentence: the listed numbers each select a fixed text, and any
// other number falls through to a general one that carries the number and the system's own
// description.
std::string systemErrorWords(int error)
{
    switch (error) {
    case ENOSPC: return std::string(tr("Auf dem Datenträger ist kein Platz mehr."));
#ifdef EDQUOT
    // Not every platform defines this number, so without the guard the file would not compile
    // there.
    case EDQUOT: return std::string(tr("Das Speicherkontingent ist erschöpft."));
#endif
    case EFBIG: return std::string(tr("Die Datei ist zu groß."));
    case EIO: return std::string(tr("Ein Ein-/Ausgabefehler ist aufgetreten."));
    case EROFS: return std::string(tr("Der Datenträger ist schreibgeschützt."));
    case EACCES:
    case EPERM: return std::string(tr("Der Zugriff wurde verweigert."));
    case ENOENT: return std::string(tr("Den Ordner gibt es nicht."));
    case ENOTDIR: return std::string(tr("Ein Teil des Pfades ist kein Ordner."));
    case EISDIR: return std::string(tr("Das ist ein Ordner."));
    default:
        // For 4, %1 becomes "4" and %2 the strerror text, passed through printable() first.
        return fill(tr("Systemfehler %1 (%2)."), {std::to_string(error), printable(std::strerror(error), 200)});
    }
}

}  // namespace zelvora

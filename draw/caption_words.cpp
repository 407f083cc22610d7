// SPDX-License-Identifier: MIT
#include "draw/caption_words.h"

#include "words/words.h"

namespace zelvora {

// Gives each caller the same fixed list of captions, held as views of their German wording.
const std::vector<std::string_view>& translatedCaptions()
{
    // Built once, on the first call, even if threads race to it; it then lives until program exit,
    // so callers may keep the returned reference.
    static const std::vector<std::string_view> captions = {
        trNoop("Zentraler Ansatz (extrem)"), trNoop("Verteilter Ansatz (VE-VIR)"), trNoop("Nachrichten"),
        trNoop("Multi-Hop an Basis:"),       trNoop("Intern an Nachbarn:"),        trNoop("Zustandsenergie"),
        trNoop("Aktive Knoten:"),            trNoop("Knoten in Standby:"),         trNoop("+ Berechnung auf Knoten"),
        trNoop("Anzahl Messungen:"),
    };
    return captions;
}

}  // namespace zelvora

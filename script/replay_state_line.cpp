// SPDX-License-Identifier: MIT
#include "script/replay_state_line.h"

#include <sstream>

#include "script/printable.h"
#include "script/state_line.h"
#include "script/system_error_words.h"
#include "words/words.h"

namespace zelvora {

// Produces the state line of a replay in a live host, or the texts that explain why there is none.
// replayStateLine looks at the MarkLog's failure first and passes a failed log to replayFailureOf,
// writing no line. The German text stays empty where the log has not failed.
ReplayFailure replayFailureOf(const MarkLog& marks)
{
    ReplayFailure f{marks.failureText(Language::en), "", marks.failureText(language())};
    switch (marks.failure()) {
    case MarkLog::Failure::none: break;
    case MarkLog::Failure::overBudget:
        f.german = fill(tr("Die Punkte und Linien der Karte seit der letzten Zustandszeile übersteigen %1 MiB, "
                           "mehr hält die Wiedergabe für die nächste nicht fest."),
                        {std::to_string(marks.budget() >> 20)});
        break;
    case MarkLog::Failure::cannotSpill:
        f.german = fill(tr("Die Punkte und Linien der Karte für die nächste Zustandszeile lassen sich nicht "
                           "festhalten: In den temporären Ordner „%1“ lässt sich nicht schreiben. %2"),
                        {printable(MarkLog::temporaryFolder(), 200),
                         marks.failureError() ? systemErrorWords(marks.failureError())
                                              : std::string(tr("Es entsteht keine temporäre Datei."))});
        break;
    }
    return f;
}

std::optional<ReplayFailure> replayStateLine(const FrmMain& form, MarkLog& marks, std::string& line)
{
    // line is left untouched on this path, so a caller must look at the answer before using it.
    if (marks.failure() != MarkLog::Failure::none) return replayFailureOf(marks);
    std::ostringstream out;
    writeStateLine(out, form, marks);
    line = out.str();
    // writeStateLine writes for a stream; a host gets the bare line, so one closing line feed is
    // taken off.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return std::nullopt;
}

}  // namespace zelvora

// SPDX-License-Identifier: MIT
#include "web/recording_reader.h"

namespace zelvora {

// Cuts the incoming pieces into lines for the replay builder until the cutter wants more bytes or
// something fails. Cutter errors and the size limit both end up in the builder, where failed() and
// error() look, so finish() adds nothing after a failure.
void RecordingReader::feed(std::string_view bytes)
{
    std::string_view text;
    while (!failed()) {
        const ScriptLineCutter::Result got = cutter_.cut(bytes, text);
        if (got == ScriptLineCutter::Result::failed) return replay_.fail(cutter_.error());
        if (got == ScriptLineCutter::Result::more) return;
        // Tested before the line is added, so the line that crosses the limit stays out of the
        // replay; exactly replayBytes still passes.
        if (cutter_.bytesRead() > scriptLimits::replayBytes) return replay_.fail(tooManyBytes(cutter_.lineNumber()));
        replay_.roomFor(cutter_.bytesRead(), expected_);
        replay_.add(cutter_.lineNumber(), text);
    }
}

void RecordingReader::finish()
{
    std::string_view text;
    if (failed()) return;
    const ScriptLineCutter::Result got = cutter_.end(text);
    if (got == ScriptLineCutter::Result::failed) return replay_.fail(cutter_.error());
    // Any other result leaves the replay as it is.
    if (got == ScriptLineCutter::Result::line) replay_.add(cutter_.lineNumber(), text);
}

const char* problemName(ScriptProblem problem)
{
    switch (problem) {
    case ScriptProblem::none: return "empty";
    case ScriptProblem::unknownCommand: return "unknownCommand";
    case ScriptProblem::usage: return "usage";
    case ScriptProblem::tickTarget: return "tickTarget";
    case ScriptProblem::notANumber: return "notANumber";
    case ScriptProblem::outOfRange: return "outOfRange";
    case ScriptProblem::lineTooLong: return "lineTooLong";
    case ScriptProblem::notText: return "notText";
    case ScriptProblem::tooLong: return "tooLong";
    case ScriptProblem::unreadable: return "unreadable";
    }
    // Catches a value that no case names, as the switch has no default.
    return "unreadable";
}

}  // namespace zelvora

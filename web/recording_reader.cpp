// SPDX-License-Identifier: MIT
#include "web/recording_reader.h"

namespace zelvora {

void RecordingReader::feed(std::string_view bytes)
{
    while (!failed() && !bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) {
            if (partial_.size() + bytes.size() > scriptLimits::lineBytes) return fail(ScriptProblem::lineTooLong);
            partial_.append(bytes);
            return;
        }
        if (partial_.empty()) {
            line(bytes.substr(0, end));
        } else {
            if (partial_.size() + end > scriptLimits::lineBytes) return fail(ScriptProblem::lineTooLong);
            partial_.append(bytes.substr(0, end));
            line(partial_);
            partial_.clear();
        }
        bytes.remove_prefix(end + 1);
    }
}

void RecordingReader::finish()
{
    if (failed() || partial_.empty()) return;
    line(partial_);
    partial_.clear();
    partial_.shrink_to_fit();
}

void RecordingReader::line(std::string_view text)
{
    ++lineNumber_;
    if (text.size() > scriptLimits::lineBytes) return fail(ScriptProblem::lineTooLong);
    // A recording is a text file: a NUL byte says that this one is not.
    if (text.find('\0') != std::string_view::npos) return fail(ScriptProblem::notText);
    replay_.add(lineNumber_, text);
}

void RecordingReader::fail(ScriptProblem problem)
{
    if (lineNumber_ == 0) lineNumber_ = 1;  // a first line too long to have ended
    replay_.fail({lineNumber_, problem, {}, {}});
    partial_ = {};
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
    return "unreadable";
}

}  // namespace zelvora

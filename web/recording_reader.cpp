// SPDX-License-Identifier: MIT
#include "web/recording_reader.h"

namespace zelvora {

void RecordingReader::feed(std::string_view bytes)
{
    while (!failed() && !bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) {
            if (partial_.size() + bytes.size() > maxLineBytes) return fail(ScriptProblem::lineTooLong);
            partial_.append(bytes);
            return;
        }
        if (partial_.empty()) {
            line(bytes.substr(0, end));
        } else {
            if (partial_.size() + end > maxLineBytes) return fail(ScriptProblem::lineTooLong);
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
    if (text.size() > maxLineBytes) return fail(ScriptProblem::lineTooLong);
    if (text.find('\0') != std::string_view::npos) return fail(ScriptProblem::notText);
    const ScriptLine l = readScriptLine(text);
    if (l.kind == ScriptLine::Kind::error) return fail(l.problem, l.word);
    if (l.kind == ScriptLine::Kind::empty) return;
    if (l.kind == ScriptLine::Kind::advance) {
        totalMs_ += l.count;
        // Pauses in a row are one pause: the replay only moves its time on over them.
        if (!commands_.empty() && commands_.back().kind == ScriptLine::Kind::advance) {
            commands_.back().count += l.count;
            return;
        }
    }
    if (commands_.size() == maxCommands) return fail(ScriptProblem::tooLong);
    commands_.push_back({l.kind, l.code, l.x, l.y, l.count});
}

void RecordingReader::fail(ScriptProblem problem, std::string word)
{
    if (lineNumber_ == 0) lineNumber_ = 1;  // a first line too long to have ended
    error_ = {lineNumber_, problem, std::move(word), {}};
    commands_ = {};
    partial_ = {};
}

std::unique_ptr<Replay> RecordingReader::take()
{
    std::vector<ScriptLine> lines;
    lines.reserve(commands_.size());
    for (const Command& c : commands_) {
        ScriptLine l;
        l.kind = c.kind;
        l.code = c.code;
        l.x = c.x;
        l.y = c.y;
        l.count = c.count;
        lines.push_back(std::move(l));
    }
    commands_ = {};
    return std::make_unique<Replay>(std::move(lines));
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

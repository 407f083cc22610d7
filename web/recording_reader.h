// SPDX-License-Identifier: MIT
#pragma once

// A recording read a piece at a time, as the browser hands over a large file: each whole line goes
// through the script reader at once, and only the commands are kept, small, with a run of
// `advance` lines as the one pause it amounts to. The page's heap never holds the file, and a
// recording past the limits is refused with the line where it went past them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "script/replay.h"
#include "script/script_reader.h"

namespace zelvora {

class RecordingReader {
public:
    /// The most commands a recording may hold (a drive of an hour has a few thousand).
    static constexpr std::size_t maxCommands = 100000;
    /// The longest line kept while its end has not arrived.
    static constexpr std::size_t maxLineBytes = 4096;

    /// The next bytes of the file; lines may run across pieces.
    void feed(std::string_view bytes);
    /// The file's end: its last line, if it has no line end.
    void finish();

    [[nodiscard]] bool failed() const { return error_.problem != ScriptProblem::none; }
    /// Not a single command (only empty and comment lines, or nothing at all).
    [[nodiscard]] bool empty() const { return !failed() && commands_.empty(); }
    [[nodiscard]] const ScriptError& error() const { return error_; }
    /// The simulated time the whole recording takes.
    [[nodiscard]] std::int64_t totalMs() const { return totalMs_; }
    /// The commands as a replay; the reader keeps nothing of them.
    [[nodiscard]] std::unique_ptr<Replay> take();

    /// Room for the next piece, reused from piece to piece.
    std::vector<unsigned char> buffer;

private:
    struct Command {
        ScriptLine::Kind kind;
        std::int16_t code;
        float x, y;
        std::int64_t count;
    };
    void line(std::string_view text);
    void fail(ScriptProblem problem, std::string word = {});

    std::vector<Command> commands_;
    std::string partial_;  ///< the start of a line whose end is in a later piece
    std::int64_t lineNumber_ = 0;
    std::int64_t totalMs_ = 0;
    ScriptError error_;
};

/// The problem's name as the page words it ("unknownCommand", ...).
[[nodiscard]] const char* problemName(ScriptProblem problem);

}  // namespace zelvora

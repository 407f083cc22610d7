// SPDX-License-Identifier: MIT
#pragma once

// A recording read a piece at a time, as the browser hands over a large file: each whole line goes
// at once into the replay that the window's replay reads too, by the same rules and within the same
// limits, which keeps only the commands, small, each with the pause before it. The page's heap
// never holds the file, and a recording past the limits is refused with the line where it went
// past them.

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
    /// The file holds so many bytes (its room for commands grows by it).
    void expect(std::int64_t bytes) { expected_ = bytes; }
    /// The next bytes of the file; lines may run across pieces.
    void feed(std::string_view bytes);
    /// The file's end: its last line, if it has no line end.
    void finish();

    [[nodiscard]] bool failed() const { return replay_.failed(); }
    /// Not a single command (only empty and comment lines, or nothing at all).
    [[nodiscard]] bool empty() const { return !failed() && replay_.empty(); }
    [[nodiscard]] const ScriptError& error() const { return replay_.error(); }
    /// The simulated time the whole recording takes.
    [[nodiscard]] std::int64_t totalMs() const { return replay_.totalMs(); }
    /// The commands as a replay; the reader keeps nothing of them.
    [[nodiscard]] std::unique_ptr<Replay> take() { return replay_.take(); }

    /// Room for the next piece, reused from piece to piece.
    std::vector<unsigned char> buffer;

private:
    ScriptLineCutter cutter_;
    ReplayBuilder replay_;
    std::int64_t expected_ = 0;
};

/// The problem's name as the page words it ("unknownCommand", ...).
[[nodiscard]] const char* problemName(ScriptProblem problem);

}  // namespace zelvora

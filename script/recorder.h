// SPDX-License-Identifier: MIT
#pragma once

// Writes what the operator does as a script that the headless runner and the window's replay play
// back exactly: every key, press and resize that reached the model, and between them the simulated
// milliseconds that passed. Each line is flushed as it is written, so a crash loses at most the last.
// Resizes that follow each other with nothing else between them are written as the last of them:
// the resize handler keeps no state, so the model ends the same, and a recording begins with the
// width the window was shown with rather than the size it had for a moment before.

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "script/script_reader.h"

namespace zelvora {

/// What a recorder bound to a replay's limits says as the drive approaches them.
struct RecordingNotice {
    bool full = false;  ///< false: nine tenths used; true: the recording has ended there
    std::string text;   ///< in the words of the UI
};

class Recorder {
public:
    explicit Recorder(std::ostream& out) : out_(out) {}
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;
    ~Recorder() { flush(); }

    void comment(std::string_view text);
    void key(std::int64_t time, std::int16_t code);
    void press(std::int64_t time, std::int16_t button, float x, float y);
    void resize(std::int64_t time, float width);
    /// A direct call of a tick handler (a replayed script's `tick car N` or `tick system N`).
    void tick(std::int64_t time, bool car, std::int64_t count);
    /// Simulated time passes to `time` with nothing else happening, as at the end of a drive that
    /// went on after its last command. Before any command, the recording begins at `time`.
    void pass(std::int64_t time);
    /// Writes a resize still held back.
    void flush();

    /// From now on the recording stays within what a replay reads and keeps, so that every host
    /// plays it: `notice` hears when nine tenths are used, and when the next command would pass
    /// them (the closing Esc still fits); the recording then ends there, a valid script of the
    /// drive so far, and nothing more is written.
    void bound(std::function<void(const RecordingNotice&)> notice, std::int64_t maxBytes = scriptLimits::replayBytes,
               std::size_t maxCommands = scriptLimits::replayCommands);
    /// The recording has ended at its limits.
    [[nodiscard]] bool full() const { return full_; }
    /// The drive as recorded holds something the operator did: a key but the closing Esc, a
    /// press or a tick (comments, resizes and pauses are not theirs).
    [[nodiscard]] bool heldInput() const { return input_; }
    /// A write failed (a full disk, a vanished file).
    [[nodiscard]] bool failed() const { return !out_ || rewriteFailed_; }

    /// Where the whole drive goes when it is written anew (a live drive continued after going
    /// back): the sink replaces everything recorded so far with `script` and answers whether it
    /// could. Later commands are still written to the recorder's stream, so the sink leaves that
    /// stream writing at the end of the new content (and the file a valid script at every moment).
    void onRewrite(std::function<bool(const std::string&)> sink) { rewrite_ = std::move(sink); }
    /// The drive now stands as `script`: it goes to the rewrite sink (after the comments that began
    /// the recording), and later commands count
    /// their time from `end`, the simulated time the script reaches (by default the sum of its
    /// advances: a script that began at time 0). Without a sink, or when the sink fails, nothing
    /// more is written and failed() answers true.
    void rewrite(const std::string& script, std::optional<std::int64_t> end = std::nullopt);

private:
    void command(std::int64_t time, const std::string& text);
    /// The advance lines from the previous command to `time`.
    [[nodiscard]] std::string gap(std::int64_t time) const;
    /// Writes `lines` (`commands` of them commands as a replay counts them) where the limits
    /// leave room; answers whether it did.
    bool write(const std::string& lines, std::size_t commands, bool closing = false);
    static std::string fullText();

    std::ostream& out_;
    struct Resize {
        std::int64_t time;
        float width;
    };
    std::optional<std::int64_t> last_;  ///< the time of the previous command
    std::optional<Resize> pending_;      ///< the latest of a run of resizes, not yet written
    std::function<bool(const std::string&)> rewrite_;
    std::string header_;          ///< the comments before the first command, kept on a rewrite
    bool rewriteFailed_ = false;  ///< a rewrite could not be written: the recording stops

    std::function<void(const RecordingNotice&)> notice_;
    std::int64_t maxBytes_ = 0;  ///< 0: unbound
    std::size_t maxCommands_ = 0;
    std::int64_t bytes_ = 0;     ///< written so far
    std::size_t commands_ = 0;   ///< written so far, as a replay keeps them
    bool warned_ = false;
    bool full_ = false;
    bool input_ = false;
};

}  // namespace zelvora

// SPDX-License-Identifier: MIT
#pragma once

// A whole drive's interval series, read a slice at a time: the drive's commands are written as
// its script and run headless, as `zelvora-script --csv` runs them, until the slice's time is up.
// A replay's chart shows the whole recording from its start; reading hours of it at once would
// hold the window for seconds.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

#include "live/drive_series.h"
#include "script/recorder.h"
#include "script/script_runner.h"

namespace zelvora {

class LiveSession;

class SeriesReader {
public:
    /// Begins with the drive as `live` holds it now: its commands so far must stay as they are
    /// until done() (commands after them may come; a take-over ends the reading).
    explicit SeriesReader(const LiveSession& live);
    SeriesReader(const SeriesReader&) = delete;
    SeriesReader& operator=(const SeriesReader&) = delete;

    /// Reads on until `until` or the drive's end; answers whether it is at the end.
    bool step(std::chrono::steady_clock::time_point until);
    [[nodiscard]] bool done() const { return done_; }
    /// The drive's series, once done.
    [[nodiscard]] DriveSeries take() { return std::move(series_); }

    /// A pause of the script is run in pieces of this much simulated time at most, so that a
    /// slice ends soon after its time is up.
    static constexpr std::int64_t pieceMs = 20'000;

private:
    /// Writes the drive's next command as script lines; answers false after the last.
    bool writeNext();
    void runScript();
    void readRows();

    const LiveSession& live_;
    std::ostringstream script_;
    std::optional<Recorder> recorder_;
    std::ostringstream csv_;
    std::ostringstream errors_;
    ScriptRunner runner_{csv_, errors_};
    std::size_t count_ = 0;      ///< the drive's commands when the reading began
    std::size_t next_ = 0;       ///< the drive's next command to write
    std::int64_t end_ = 0;       ///< the drive's end, written last
    std::string lines_;          ///< script written and not yet run
    std::size_t linesAt_ = 0;
    std::int64_t pauseLeft_ = 0; ///< of an `advance` line being run in pieces
    std::string rows_;           ///< CSV written and not yet read
    std::optional<CsvColumns> columns_;
    DriveSeries series_;
    bool written_ = false;
    bool done_ = false;
};

}  // namespace zelvora

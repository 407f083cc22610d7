// SPDX-License-Identifier: MIT
#include "live/series_reader.h"

#include <charconv>

#include "live/drive_script.h"
#include "live/live_session.h"

namespace zelvora {

// Commands become script text, the text runs line by line, and the CSV it prints becomes rows of
// the series. Each round of step() does one thing: it runs a piece of a pause, runs a line, or,
// when no text is left, has writeNext() fetch more; readRows() then collects the output. The
// command count and end time are fixed here, so later commands are not read.
SeriesReader::SeriesReader(const LiveSession& live)
    : live_(live), count_(live.timeline().commands().size()), end_(live.scriptEnd())
{
    recorder_.emplace(script_);
    runner_.writeIntervalCsv(CsvForm::machine);
    // A drive's first command is its first size, at its start (as LiveSession::driveScript writes it).
    const Timeline& t = live_.timeline();
    if (t.commands().empty() || t.commands().front().time > t.start()) recorder_->pass(t.start());
}

// True means progress, not text: the recorder may still hold a command back, and step() then
// simply asks again.
bool SeriesReader::writeNext()
{
    const auto& commands = live_.timeline().commands();
    if (next_ < count_) {
        recordCommand(*recorder_, commands[next_++]);
    } else if (!written_) {
        recorder_->pass(end_);
        recorder_.reset();  // writes what it still holds
        written_ = true;
    } else {
        return false;
    }
    lines_.erase(0, linesAt_);
    linesAt_ = 0;
    lines_ += script_.str();
    script_.str({});
    return true;
}

bool SeriesReader::step(std::chrono::steady_clock::time_point until)
{
    while (!done_) {
        // An advance of 50000 runs as 20000, 20000 and 10000, with the time checked after each.
        if (pauseLeft_ > 0) {
            const std::int64_t piece = std::min(pauseLeft_, pieceMs);
            pauseLeft_ -= piece;
            runner_.runLine(0, "advance " + std::to_string(piece));
        } else if (linesAt_ < lines_.size()) {
            const std::size_t end = lines_.find('\n', linesAt_);
            const std::string_view line = std::string_view(lines_).substr(
                linesAt_, (end == std::string::npos ? lines_.size() : end) - linesAt_);
            linesAt_ = end == std::string::npos ? lines_.size() : end + 1;
            std::int64_t ms = 0;
            constexpr std::string_view advance = "advance ";
            if (line.substr(0, advance.size()) == advance &&
                std::from_chars(line.data() + advance.size(), line.data() + line.size(), ms).ec == std::errc{} &&
                ms > pieceMs)
                pauseLeft_ = ms;  // run in pieces from the next round on
            else
                runner_.runLine(0, line);
        } else if (!writeNext()) {
            done_ = true;
        }
        readRows();
        // Checked after the work, so even a call whose time is already up moves the reading on.
        if (std::chrono::steady_clock::now() >= until) break;
    }
    return done_;
}

void SeriesReader::readRows()
{
    const std::string written = csv_.str();
    if (written.empty()) return;
    csv_.str({});
    rows_ += written;
    std::size_t at = 0;
    // Only rows ended by a newline are parsed, the first as the header; an unfinished tail stays
    // in rows_ for the next call.
    for (std::size_t end; (end = rows_.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string_view row = std::string_view(rows_).substr(at, end - at);
        if (!columns_) columns_ = csvColumns(row);
        else series_.addCsvRow(row, *columns_);
    }
    rows_.erase(0, at);
}

}  // namespace zelvora

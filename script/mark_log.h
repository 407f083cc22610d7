// SPDX-License-Identifier: MIT
#pragma once

// The marks drawn on the map since the last state line, already written as JSON. A long `advance`
// draws a point every 10 ms of simulated time (some 6 kB a second); the first `memoryBytes` of text
// are kept in memory, the rest goes to a temporary file, up to `diskBytes` in all (some twelve
// hours of simulated driving between two state lines). Past that, or where the temporary file
// cannot be written, no more marks are kept and failure() says why: the run must end, as its next
// state line could not be true. The temporary file has no name from the moment it is made, so
// nothing is left behind in the temporary folder, whichever way the program ends.

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "core/controls.h"
#include "words/words.h"

namespace zelvora {

class MarkLog {
public:
    static constexpr std::size_t memoryBytes = std::size_t(8) << 20;
    static constexpr std::int64_t diskBytes = std::int64_t(256) << 20;

    MarkLog() = default;
    /// For a test: a smaller budget than `diskBytes` (in memory up to `memoryBytes` of it).
    void setBudget(std::int64_t bytes) { budget_ = bytes; }
    [[nodiscard]] std::int64_t budget() const { return budget_; }
    MarkLog(const MarkLog&) = delete;
    MarkLog& operator=(const MarkLog&) = delete;
    ~MarkLog();

    void add(const Mark& mark);
    /// Writes the marks as the elements of a JSON array (without the brackets) and forgets them.
    void drainTo(std::ostream& out);
    /// Forgets the marks, and why any were dropped.
    void clear();

    enum class Failure { none, overBudget, cannotSpill };
    /// Why marks were dropped since the last drain, if they were.
    [[nodiscard]] Failure failure() const { return failure_; }
    /// The failure in `language`, safe to print ("" where there is none).
    [[nodiscard]] std::string failureText(Language language) const;
    /// The system's error number where the temporary file failed (0 otherwise).
    [[nodiscard]] int failureError() const { return error_; }
    /// Where the temporary file goes: TMPDIR, else /tmp.
    [[nodiscard]] static std::string temporaryFolder();

private:
    void spill();
    void fail(Failure why, int error);

    std::string pending_;
    std::FILE* spilled_ = nullptr;
    std::int64_t spilledBytes_ = 0;  ///< what the file holds in full
    std::int64_t budget_ = diskBytes;
    Failure failure_ = Failure::none;
    int error_ = 0;  ///< the system's error number where the file failed
    bool any_ = false;
};

}  // namespace zelvora

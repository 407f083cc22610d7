// SPDX-License-Identifier: MIT
#pragma once

// The marks drawn on the map since the last state line, already written as JSON. A long `advance`
// draws a point every 10 ms of simulated time; past a few megabytes the text goes to a temporary
// file, so that even days of simulated driving need no more memory than an hour.

#include <cstdio>
#include <ostream>
#include <string>

#include "core/controls.h"

namespace zelvora {

class MarkLog {
public:
    MarkLog() = default;
    MarkLog(const MarkLog&) = delete;
    MarkLog& operator=(const MarkLog&) = delete;
    ~MarkLog();

    void add(const Mark& mark);
    /// Writes the marks as the elements of a JSON array (without the brackets) and forgets them.
    void drainTo(std::ostream& out);

private:
    void spill();

    std::string pending_;
    std::FILE* spilled_ = nullptr;
    std::size_t spilledBytes_ = 0;  ///< what the file holds in full
    bool spillBroken_ = false;      ///< a write failed: keep the rest in memory
    bool any_ = false;
};

}  // namespace zelvora

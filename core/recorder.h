// SPDX-License-Identifier: MIT
#pragma once

// Writes what the operator does as a script that the headless runner and the window's replay play
// back exactly: every key, press and resize that reached the model, and between them the simulated
// milliseconds that passed. Each line is flushed as it is written, so a crash loses at most the last.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace zelvora {

class Recorder {
public:
    explicit Recorder(std::ostream& out) : out_(out) {}

    void comment(std::string_view text);
    void key(std::int64_t time, std::int16_t code);
    void press(std::int64_t time, std::int16_t button, float x, float y);
    void resize(std::int64_t time, float width);
    /// A write failed (a full disk, a vanished file).
    [[nodiscard]] bool failed() const { return !out_; }

private:
    void command(std::int64_t time, const std::string& text);

    std::ostream& out_;
    std::optional<std::int64_t> last_;  ///< the time of the previous command
};

}  // namespace zelvora

// SPDX-License-Identifier: MIT
#pragma once

// The headless driver: a plain-text script of keys, presses, ticks and simulated time in, the
// window model's state as JSON lines out. It drives the very same model and handlers as the demo.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>
#include <vector>

#include "app/mark_log.h"
#include "core/frm_main.h"
#include "core/host.h"

namespace zelvora {

class ScriptRunner : private Host {
public:
    ScriptRunner(std::ostream& out, std::ostream& err);

    /// Runs one line of the script; an error goes to the error stream as "line N: ...".
    void runLine(std::int64_t lineNumber, std::string_view line);
    /// Runs a whole script; answers the exit status: 1 if any line was an error, else 0.
    int run(std::istream& in);

    [[nodiscard]] const FrmMain& form() const { return form_; }
    [[nodiscard]] bool hadError() const { return hadError_; }

private:
    SizeF measureText(const FontSpec& font, std::string_view text) const override;
    void drawOnMap(const Mark& mark) override;

    void key(std::int16_t code);
    void press(std::int16_t button, float x, float y);
    void advance(std::int64_t ms);
    /// Starts a timer's period anew when its flag has just been switched on.
    void followTimers();
    void printState();

    std::ostream& out_;
    std::ostream& err_;
    FrmMain form_;
    MarkLog marks_;  ///< drawn since the previous state line
    std::int64_t now_ = 0;     ///< simulated milliseconds
    std::optional<std::int64_t> carDue_;
    std::optional<std::int64_t> systemDue_;
    bool hadError_ = false;
};

}  // namespace zelvora

// SPDX-License-Identifier: MIT
#pragma once

// The window model with its clock: what every host (the Qt window, the headless runner, the browser
// page, a test) drives. A host lets simulated time pass with advanceTo, then applies the input that
// happened at that time; the ticks due before an input always run before it.

#include <cstdint>

#include "core/frm_main.h"
#include "core/tick_scheduler.h"

namespace zelvora {

class Session {
public:
    /// Creates the window from its static description and runs its load handler.
    explicit Session(Host& host);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    FrmMain form;
    TickScheduler clock;

    void advanceTo(std::int64_t time) { clock.advanceTo(time); }
    /// A key-down with the platform's key code. Nothing reaches the model after the window closed.
    void key(std::int16_t code, std::int16_t shift = 0);
    /// A full press and release at (x, y) window twips. It reaches the mouse-down handler only on
    /// the window's own surface; the left button is also a click there. Answers whether it reached.
    bool press(std::int16_t button, float x, float y, std::int16_t shift = 0);
    /// The window's inner size changed (twips): the resize handler runs.
    void resize(float width, float height);
    /// The tick handlers called directly, whether or not their timer is enabled.
    void tickCar(std::int64_t count);
    void tickSystem(std::int64_t count);

    [[nodiscard]] bool closed() const { return form.closed; }
};

}  // namespace zelvora

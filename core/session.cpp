// SPDX-License-Identifier: MIT
#include "core/session.h"

#include "core/key_codes.h"

namespace zelvora {

// Applies host input and direct ticks to the window model until it closes, then has the clock
// reread the timer flags, since a handler may have switched them. Only advanceTo moves simulated
// time; input lands at the clock's current moment.
Session::Session(Host& host) : form(host), clock(form)
{
    form.Form_Load();
}

void Session::key(std::int16_t code, std::int16_t shift)
{
    if (form.closed) return;
    form.Form_KeyDown(code, shift);
    clock.followTimers();
}

bool Session::press(std::int16_t button, float x, float y, std::int16_t shift)
{
    if (form.closed || !form.isOnSurface(x, y)) return false;
    form.Form_MouseDown(button, shift, x, y);
    if (button == buttons::left) form.Form_Click();
    clock.followTimers();
    return true;
}

void Session::resize(float width, float height)
{
    if (form.closed) return;
    form.setInnerSize(width, height);
    form.Form_Resize();
    clock.followTimers();
}

void Session::tickCar(std::int64_t count)
{
    // Closing is tested before each tick, so a handler that closes the window ends the batch
    // early.
    for (std::int64_t i = 0; i < count && !form.closed; ++i) {
        form.tmrCar_Timer();
        if (clock.afterTick) clock.afterTick();
    }
    clock.followTimers();
}

void Session::tickSystem(std::int64_t count)
{
    for (std::int64_t i = 0; i < count && !form.closed; ++i) {
        form.tmrSystem_Timer();
        if (clock.afterTick) clock.afterTick();
    }
    clock.followTimers();
}

}  // namespace zelvora

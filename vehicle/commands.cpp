// SPDX-License-Identifier: MIT
// The operator's commands: keys steer, start and stop; the mouse resets the car and reveals cells.
#include "core/checked.h"
#include "core/frm_main.h"
#include "core/key_codes.h"

namespace zelvora {

namespace {
constexpr std::int16_t turnStep = 30;
constexpr std::int16_t angleModulus = 360;
/// The heading is converted with 3.14, not the true pi: 330 and -30 are not quite the same heading.
constexpr double pi = 3.14;
constexpr double degreesPerHalfTurn = 180;
constexpr float resetLeft = 20;
constexpr float resetTop = 20;

/// (carAngle + delta) mod 360 in 16-bit arithmetic; the remainder takes the dividend's sign.
std::optional<std::int16_t> turned(std::int16_t angle, std::int16_t delta)
{
    const auto sum = toInt16(std::int64_t(angle) + delta);
    if (!sum) return std::nullopt;
    return toInt16(*sum % angleModulus);
}
}  // namespace

void FrmMain::Form_KeyDown(std::int16_t keyCode, std::int16_t /*shift: modifiers do not matter*/)
{
    if (keyCode == keys::escape) {
        endCommand();
    } else if (keyCode == keys::left) {
        if (auto a = turned(carAngle, turnStep)) carAngle = *a;
    } else if (keyCode == keys::right) {
        if (auto a = turned(carAngle, -turnStep)) carAngle = *a;
    } else if (keyCode == keys::up) {
        carDirection = 1;
    } else if (keyCode == keys::down) {
        carDirection = -1;
    } else if (keyCode == keys::space) {
        runPause();
    }
    // After every key, whatever it was.
    carRadians = (pi / degreesPerHalfTurn) * double(carAngle);
}

void FrmMain::Form_MouseDown(std::int16_t button, std::int16_t /*shift*/, float /*x*/, float /*y*/)
{
    if (button == buttons::right) {
        setCarLeft(resetLeft);
        setCarTop(resetTop);
    }
}

void FrmMain::Form_Click()
{
    // Reveal only: nothing hides the cells again, and their colours are not touched.
    for (int i = 0; i < cellCount; ++i)
        if (!setCellVisible(i, true)) return;
}

}  // namespace zelvora

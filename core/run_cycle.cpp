// SPDX-License-Identifier: MIT
// Start-up values and the life of a run: the simulation runs exactly while both timers are enabled.
#include "core/frm_main.h"

namespace zelvora {

void FrmMain::Form_Load()
{
    currentCell = -1;
    carDirection = 1;
    intervalCount = 0;
}

void FrmMain::runPause()
{
    Form_Click();
    // Each flag is read and inverted on its own; both start disabled and only this switches them,
    // so they stay in step.
    tmrCar.enabled = !tmrCar.enabled;
    tmrSystem.enabled = !tmrSystem.enabled;
}

void FrmMain::endCommand()
{
    closed = true;
}

}  // namespace zelvora

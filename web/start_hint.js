// SPDX-License-Identifier: MIT
// What a student at home sees first on a computer, where no touch controls show: how to start
// ("Leertaste oder ▶ startet"), with a ▶ that starts as Space does. It goes once the demo has run
// and stays away while the on-screen controls show (they have their own Start).
"use strict";

function setUpStartHint(core, hint, button, controls, actions) {
  let started = false;
  button.addEventListener("click", () => {
    actions.key(32);
    // The hint goes: the keys are the scene's again, not a hidden button's.
    actions.focusScene();
  });
  function update() {
    if (!started && core._zvIntervalNumber() > 0) started = true;
    const show = !started && controls.hidden;
    if (hint.hidden === show) hint.hidden = !show;
  }
  new MutationObserver(update).observe(controls, { attributes: true, attributeFilter: ["hidden"] });
  update();
  return { update };
}

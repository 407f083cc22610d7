// SPDX-License-Identifier: MIT
// Two fingers on the scene zoom it as the zoom keys do (a step of 10% for every 15% the fingers
// spread or close), the view scale's own steps, so the model sees only its new size. A finger that
// was part of a pinch presses nothing when it lifts.
"use strict";

function setUpPinchZoom(stage, actions) {
  const fingers = new Map();
  let spread = 0;       // the fingers' distance at the last step
  let pinched = false;  // two fingers were down since the first came
  const distance = () => {
    const [a, b] = [...fingers.values()];
    return Math.hypot(a[0] - b[0], a[1] - b[1]);
  };
  stage.addEventListener("pointerdown", (e) => {
    if (e.pointerType !== "touch") return;
    fingers.set(e.pointerId, [e.clientX, e.clientY]);
    if (fingers.size === 2) {
      pinched = true;
      spread = distance();
    }
  }, true);
  stage.addEventListener("pointermove", (e) => {
    if (!fingers.has(e.pointerId)) return;
    fingers.set(e.pointerId, [e.clientX, e.clientY]);
    if (fingers.size !== 2 || spread <= 0) return;
    const now = distance();
    if (now > spread * 1.15) {
      actions.zoom(1);
      spread = now;
    } else if (now < spread / 1.15) {
      actions.zoom(-1);
      spread = now;
    }
  }, true);
  const lift = (e) => {
    if (!fingers.delete(e.pointerId)) return;
    if (pinched) e.stopPropagation();  // no click, no press of the model
    if (fingers.size < 2) spread = 0;
    if (fingers.size === 0) pinched = false;
  };
  for (const type of ["pointerup", "pointercancel"]) stage.addEventListener(type, lift, true);
}

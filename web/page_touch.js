// SPDX-License-Identifier: MIT
// The on-screen controls for a finger or a presenter's pointer: each sends exactly what its key or
// mouse button sends (Space, the arrows, a right press on the band, a click on the surface), so
// that a drive made by touch records and replays like one made with keys. An arrow held down
// repeats as a held key does: once at once, then after a pause at the keyboard's rate.
"use strict";

const repeatDelayMs = 500;
const repeatEveryMs = 33;

/// `actions`: { key(name), press(button) }; answers the function that shows or hides the controls.
function setUpControls(panel, toggle, actions, onLayout) {
  for (const button of panel.querySelectorAll("button.pad")) {
    const send = () => {
      if (button.dataset.key) actions.key(button.dataset.key);
      else actions.press(Number(button.dataset.press));
    };
    let delay = 0, repeat = 0, pointer = null;
    const release = () => {
      clearTimeout(delay);
      clearInterval(repeat);
      delay = repeat = 0;
      pointer = null;
      button.classList.remove("held");
    };
    button.addEventListener("pointerdown", (e) => {
      if (e.button !== 0 || pointer !== null) return;
      e.preventDefault();  // no focus, no text selection, no long-press menu
      pointer = e.pointerId;
      button.setPointerCapture?.(e.pointerId);
      button.classList.add("held");
      send();
      if (button.dataset.repeat !== undefined) {
        delay = setTimeout(() => { repeat = setInterval(send, repeatEveryMs); }, repeatDelayMs);
      }
    });
    for (const ending of ["pointerup", "pointercancel", "lostpointercapture"])
      button.addEventListener(ending, (e) => { if (e.pointerId === pointer) release(); });
    button.addEventListener("contextmenu", (e) => e.preventDefault());
    // From the keyboard (Enter or Space on the focused button) a click without a pointer.
    button.addEventListener("click", (e) => { if (e.detail === 0) send(); });
  }

  const show = (shown) => {
    panel.hidden = !shown;
    toggle.setAttribute("aria-pressed", shown ? "true" : "false");
    onLayout();
  };
  toggle.addEventListener("click", () => show(panel.hidden));
  return show;
}

/// A touch screen: a coarse pointer, or touch points without any fine pointer.
function isTouchDevice() {
  return matchMedia("(pointer: coarse)").matches || (navigator.maxTouchPoints > 0 && !matchMedia("(any-pointer: fine)").matches);
}

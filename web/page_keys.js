// SPDX-License-Identifier: MIT
// The page's keys go to the core's table of actions as the browser names them (`key`, `code` and
// the modifiers); it answers what the key does, the model's key code, and whether the browser's
// own action must be cancelled. The window asks the same table.
"use strict";

/// On a Mac, Cmd is what Ctrl is elsewhere (Cmd+Plus zooms); the core folds it.
const pageIsMac = /Mac|iPhone|iPad/.test((typeof navigator === "object" && (navigator.platform || navigator.userAgent)) || "");
let pageActionNames = null;

/// { action, cancel, modelKey, shift } for a keydown. `situation`: { helpShown, zoomed,
/// buttonFocused, ended }.
function pageActionOf(core, event, situation) {
  if (!pageActionNames) pageActionNames = JSON.parse(core.UTF8ToString(core._zvActionNames()));
  if (event.isComposing) return { action: "none", cancel: false, modelKey: 0, shift: 0 };  // an input method's
  const mods = core._zvPageModifiers(+event.shiftKey, +event.ctrlKey, +event.altKey, +event.metaKey, +pageIsMac);
  const bits = (situation.helpShown ? 1 : 0) | (situation.zoomed ? 2 : 0) | (situation.buttonFocused ? 4 : 0) |
    (situation.ended ? 8 : 0);
  const answer = core.ccall("zvActionFor", "number", ["string", "string", "number", "number", "number"],
    [event.key || "", event.code || "", mods, event.repeat ? 1 : 0, bits]);
  return { action: pageActionNames[answer & 255], cancel: (answer & 256) !== 0, modelKey: answer >>> 16,
    shift: core._zvShiftState(mods) };
}

/// Shift 1, Ctrl 2, Alt 4: the model's modifier state of a press of the mouse.
function shiftStateOf(event) {
  return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);
}

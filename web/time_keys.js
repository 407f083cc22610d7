// SPDX-License-Identifier: MIT
// The keys that put time in the operator's hands, as a video player has them. The page takes them
// before the demo's own keys, like the zoom keys: they never reach the model and are never
// recorded as keys.
"use strict";

const timeKeyCommands = {
  ".": "stepForward",
  ",": "stepBack",
  "<": "slower",
  ">": "faster",
  Home: "toStart",
  End: "toEnd",
  t: "toggleBar",
  T: "toggleBar",
  F1: "help",
  "?": "help",
};

/// "stepForward", "stepBack", "slower", "faster", "toStart", "toEnd", "toggleBar", "help" (F1 or ?) or "undo" for a
/// keydown, else null. The printed keys go by what they print (`<` is its own key on a German
/// keyboard and Shift+comma on an English one); none counts with Ctrl, Alt or Meta held, so that
/// the browser's and the system's own shortcuts stay theirs.
function timeCommandOf(event) {
  // Ctrl+Z undoes a take-over; it is never a key of the demo.
  if (event.ctrlKey && !event.altKey && !event.metaKey && !event.shiftKey && (event.key === "z" || event.key === "Z"))
    return "undo";
  if (event.ctrlKey || event.altKey || event.metaKey || event.isComposing) return null;
  return Object.prototype.hasOwnProperty.call(timeKeyCommands, event.key) ? timeKeyCommands[event.key] : null;
}

if (typeof module === "object" && module.exports) module.exports = { timeCommandOf };

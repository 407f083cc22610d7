// SPDX-License-Identifier: MIT
// The page's keys as the window's key handler knows them (27 Esc, 32 Space, 37..40 arrows, the
// letters and digits as their capitals' codes), and the zoom keys the page takes for itself.
"use strict";

const namedKeyCodes = {
  Escape: 27, " ": 32, Spacebar: 32, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40,
  Left: 37, Up: 38, Right: 39, Down: 40, Backspace: 8, Tab: 9, Enter: 13, Shift: 16, Control: 17,
  Alt: 18, PageUp: 33, PageDown: 34, End: 35, Home: 36, Insert: 45, Delete: 46,
};

/// The key code of a keydown, or 0 for a key without a code (the handler ignores those too).
function keyCodeOf(event) {
  if (event.key in namedKeyCodes) return namedKeyCodes[event.key];
  const code = event.code || "";
  let m = /^Key([A-Z])$/.exec(code);
  if (m) return m[1].charCodeAt(0);
  m = /^Digit([0-9])$/.exec(code);
  if (m) return 48 + Number(m[1]);
  m = /^F([0-9]+)$/.exec(code);
  if (m && Number(m[1]) >= 1 && Number(m[1]) <= 24) return 111 + Number(m[1]);
  return 0;
}

/// Shift 1, Ctrl 2, Alt 4.
function shiftStateOf(event) {
  return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);
}

/// "in", "out", "reset" for the zoom keys (Ctrl with Plus, Equals, Minus or 0), else null.
function zoomCommandOf(event) {
  if (!(event.ctrlKey || event.metaKey) || event.altKey) return null;
  if (event.key === "+" || event.key === "=" || event.code === "NumpadAdd") return "in";
  if (event.key === "-" || event.code === "NumpadSubtract") return "out";
  if (event.key === "0" || event.code === "Digit0" || event.code === "Numpad0") return "reset";
  return null;
}

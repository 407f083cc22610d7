// SPDX-License-Identifier: MIT
// The page's words come from the core's catalogue: `tr(german)` is the text in the language shown,
// the German itself until the core has handed over its table.
"use strict";

let shownWords = null;  // German -> the shown language's text, once the core has given them

function tr(german) {
  return (shownWords && shownWords.get(german)) ?? german;
}

/// `pattern` with %1, %2, ... replaced by the parts in order, as the core's `fill` does.
function fill(pattern, ...parts) {
  return pattern.replace(/%([1-9%])/g, (m, d) => (d === "%" ? "%" : (parts[Number(d) - 1] ?? m)));
}

/// Marks a German text for the catalogue where it is kept in a table and translated when shown.
function trNoop(german) {
  return german;
}

/// Writes `text` as the whole text of `element`: into its text node where that is its only child, so
/// that the browser keeps the text's box and shapes only the new words (a new node is styled and
/// laid out anew).
function writeText(element, text) {
  const t = element.firstChild;
  if (t && t === element.lastChild && t.nodeType === 3) { if (t.data !== text) t.data = text; }
  else if (element.textContent !== text) element.textContent = text;
}

// SPDX-License-Identifier: MIT
// The help over the scene, as the core gives it ({title, rows: [[[key, ...], what], ...]} in the
// language shown): a modal dialog, as the window's help holds the demo's input while it shows. Its
// colours, face, sizes and spacing come with it (`style`, the core's help style), as custom
// properties of the dialog that time_bar.css uses.
"use strict";

/// The dialog, built into `parent`; `onClose` runs when it is to close (its button, a click beside
/// it, or a key on it that the table of actions closes the help with: `actionOf(event)` names it).
function buildHelpDialog(parent, help, onClose, actionOf) {
  const d = document.createElement("dialog");
  d.className = "zv-help";
  d.id = "zv-help";
  d.setAttribute("aria-labelledby", "zv-help-title");
  const close = document.createElement("button");
  close.type = "button";
  close.className = "zv-help-close";
  close.addEventListener("click", onClose);
  d.closeButton = close;
  fillHelpDialog(d, help);
  // A closed help takes the words it was last given when it opens: a switch of language builds
  // none of it.
  const showModal = d.showModal.bind(d);
  d.showModal = () => {
    if (d.wordsToShow) writeHelpWords(d, d.wordsToShow);
    showModal();
  };
  // The keys that close it (Esc, F1, ?) go no further to the page: Esc would end the demo.
  d.addEventListener("keydown", (ev) => {
    if (actionOf(ev) !== "closeHelp") return;
    ev.preventDefault();
    ev.stopPropagation();
    onClose();
  });
  d.addEventListener("cancel", (ev) => {
    ev.preventDefault();
    onClose();
  });
  // A click beside it closes it too.
  d.addEventListener("click", (ev) => {
    if (ev.target !== d) return;
    const r = d.getBoundingClientRect();
    if (ev.clientX < r.left || ev.clientX > r.right || ev.clientY < r.top || ev.clientY > r.bottom) onClose();
  });
  parent.appendChild(d);
  return d;
}

/// The dialog's title, rows and button in the words of `help` (again after a change of language:
/// a closed one when it opens next).
function fillHelpDialog(d, help) {
  if (d.firstChild && !d.open) d.wordsToShow = help;
  else writeHelpWords(d, help);
}

function writeHelpWords(d, help) {
  d.wordsToShow = null;
  const title = document.createElement("h2");
  title.id = "zv-help-title";
  title.textContent = help.title;
  const table = document.createElement("table");
  for (const [keys, what] of help.rows) {
    const row = table.insertRow();
    const k = document.createElement("th");
    k.scope = "row";
    keys.forEach((key, i) => {
      if (i) k.append(", ");
      k.appendChild(Object.assign(document.createElement("kbd"), { textContent: key }));
    });
    row.appendChild(k);
    row.insertCell().textContent = what;
  }
  d.closeButton.textContent = tr("Schließen");
  for (const [name, value] of Object.entries(help.style)) d.style.setProperty(`--zv-help-${name}`, value);
  d.replaceChildren(title, table, d.closeButton);
}

// SPDX-License-Identifier: MIT
// Every file the page saves (the drive's recording, the figures as CSV, any later export) goes to
// the browser's downloads the same way, and the page's status line says so with the file's name,
// or that it was not saved and why.
"use strict";

/// Hands `text` to the browser as the download `name`; `say(text)` gets the confirmation.
/// Answers whether the browser took it.
function saveFile(name, text, type, say) {
  let url = null;
  try {
    const blob = new Blob([text], { type });
    url = URL.createObjectURL(blob);
    const a = document.createElement("a");
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
  } catch (e) {
    if (url) URL.revokeObjectURL(url);
    // A drive of days may not fit the browser's memory for one string; nothing else is known here.
    const why = e instanceof RangeError ? tr("Dem Browser fehlt der Speicher für die Datei.")
      : tr("Der Browser lässt das Speichern nicht zu.");
    say(fill(tr("Nicht gespeichert: %1. %2"), name, why));
    return false;
  }
  // The browser reads the object while the download starts; it is given back once that is done.
  setTimeout(() => URL.revokeObjectURL(url), 60000);
  say(fill(tr("Gespeichert: %1"), name));
  return true;
}

if (typeof module !== "undefined") module.exports = { saveFile };

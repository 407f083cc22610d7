// SPDX-License-Identifier: MIT
// The page's words for a screen reader, as the core decides them for the window too: the panel's
// items as a list, each whole (a figure with its approach, its row and its number), the field's
// description, the map in words, and what the page says of its own accord (a cell, the field, a
// pause, a replay's end, the summary of both approaches) in a polite live region, at the core's
// pace: each update only once the last can have been said (2 s at least), the summary every 15 s
// while driving, at once on Z.
"use strict";

/* exported createPageSpeech */
function createPageSpeech(core, nowMs) {
  const list = document.getElementById("figure-list");
  const field = document.getElementById("field-description");
  const map = document.getElementById("map-description");
  const spoken = document.getElementById("spoken");
  map.textContent = core.UTF8ToString(core._zvMapSentence());
  let timer = 0;

  function write(element, text) {
    if (element.textContent !== text) element.textContent = text;
  }

  function say(text) {
    // A live region tells a change: the same words once more (the summary asked for twice while
    // paused) get a no-break space at their end, or lose it, and so are told again, at once.
    const again = spoken.textContent.replace(/\u00a0$/, "") === text;
    write(spoken, again && !spoken.textContent.endsWith("\u00a0") ? `${text}\u00a0` : text);
  }

  function follow(ask) {
    clearTimeout(timer);
    timer = 0;
    const told = JSON.parse(core.UTF8ToString(core._zvSpeechFollow(nowMs(), ask ? 1 : 0)));
    if (told.items) {
      const lines = told.items.filter(([role]) => role !== "field").map(([, name]) => name);
      const items = list.children;
      // Most changes are a few figures: only their items are written, the list stays.
      if (items.length !== lines.length) list.replaceChildren(...lines.map(() => document.createElement("li")));
      lines.forEach((t, i) => writeText(items[i], t));
      const place = told.items.find(([role]) => role === "field");
      if (place) writeText(field, place[2]);
    }
    if (told.said !== undefined) say(told.said);
    if (told.due >= 0) timer = setTimeout(() => follow(false), told.due);
  }

  return {
    /// After every step and input of the page.
    follow() { follow(false); },
    /// Z: the summary at once; never a key of the model.
    summary() { follow(true); },
    /// After a change of language: the new language named in it, at once, and the items anew.
    language() {
      core._zvSpeechLanguage();
      follow(false);
    },
  };
}

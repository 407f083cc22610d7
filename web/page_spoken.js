// SPDX-License-Identifier: MIT
// What the page says in words beside the picture: the status line (a status region, read by a
// screen reader) says what is happening now, nothing stale; page_speech.js keeps the words for
// assistive technology.
"use strict";

/* exported setUpPageSpoken */
function setUpPageSpoken(page) {
  const status = document.getElementById("status");

  function setStatus(text) {
    if (status.textContent === text) return;
    // A longer text may make the toolbar take another line above the stage: the scene is fitted
    // to what is left again, so that nothing of it is cut.
    const toolbar = document.getElementById("toolbar");
    const height = toolbar.offsetHeight;
    status.textContent = text;
    if (page.ready && toolbar.offsetHeight !== height) page.layout();
  }

  /// The words for a screen reader, once the model exists.
  function startSpeech() { page.speech = createPageSpeech(page.core, page.nowMs); }

  Object.assign(page, { setStatus, startSpeech });
}

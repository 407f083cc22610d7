// SPDX-License-Identifier: MIT
// The page's clock: the core's clock follows performance.now() in whole milliseconds, a step at
// each measuring interval while the model runs, one wake for a replay's next command, none while
// nothing runs; every input goes through here and is painted at once.
"use strict";

/* exported setUpPageClock */
function setUpPageClock(page) {
  const ended = document.getElementById("ended");
  let framePending = false;
  let sceneRevision = -1;
  const nowMs = () => Math.floor(performance.now());

  // ---- painting ----------------------------------------------------------------------------
  /// What the page's words and controls follow; the picture itself comes from the core's list.
  function readScene() {
    const core = page.core;
    page.scene = JSON.parse(core.UTF8ToString(core._zvStatus()));
    if (page.scene.sceneRevision !== sceneRevision) {
      sceneRevision = page.scene.sceneRevision;
      page.labelsChanged = true;
    }
    return page.scene;
  }

  function paintPending(all) {
    page.painter.paint(page.core, all);
    readScene();
    if (page.speech) page.speech.follow();
    if (page.timeBar) page.timeBar.update();
  }

  // ---- the clock ---------------------------------------------------------------------------
  function onFrame() {
    framePending = false;
    const running = page.core._zvFrame(nowMs());
    paintPending(false);
    afterInput(running);
  }

  /// While the model's timers run, a step at each of its measuring intervals, when the figures
  /// change (the car glides on the compositor in between, see ScenePainter.glideCar, and the keys
  /// step it at once); a replay waiting for its next command wakes once when it is due; paused or
  /// waiting, nothing at all.
  const modelStepMs = () => page.core._zvAnnounceIntervalMs() || 150;
  let wakeTimer = 0;
  function afterInput(running) {
    if (page.chart) page.chart.update();
    if (page.startHint) page.startHint.update();
    if (page.cellsToggle) page.cellsToggle.update();
    if (page.scene.closed) page.showEnded();
    else ended.hidden = true;  // going back from the end opens the demo again
    page.followReplay();
    clearTimeout(wakeTimer);
    wakeTimer = 0;
    if (running && !framePending) {
      framePending = true;
      setTimeout(onFrame, modelStepMs());
    } else if (!running) {
      const wait = page.core._zvWakeIn(nowMs());
      if (wait >= 0) wakeTimer = setTimeout(onWake, wait);
    }
  }

  function onWake() {
    wakeTimer = 0;
    if (framePending) return;
    onFrame();
  }

  function input(apply) {
    if (page.timeBar) page.timeBar.acted();
    apply(nowMs());
    const running = page.core._zvFrame(nowMs());
    paintPending(false);
    afterInput(running);
  }

  Object.assign(page, { nowMs, paintPending, input, framePending: () => framePending });
}

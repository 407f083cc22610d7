// SPDX-License-Identifier: MIT
// The page's input: keys and the mouse on the scene, and the on-screen controls, translated into
// the core's keys, presses and actions.
"use strict";

/* exported setUpPageInput */
function setUpPageInput(page) {
  const canvas = document.getElementById("scene");
  const stage = document.getElementById("stage");
  const zoomText = document.getElementById("zoom");
  const controls = document.getElementById("controls");
  let leftPressOnSurface = false;
  let surfacePoint = null;  // where the on-screen controls press, on the window's surface

  // ---- keys and the mouse --------------------------------------------------------------------
  // Keys meant for the demo go to it wherever the focus is, unless a control needs them: Space and
  // Enter on a focused button press that button, Tab moves the focus. Before the model exists
  // every key is left alone.
  document.addEventListener("keydown", (e) => {
    if (!page.ready) return;
    const core = page.core;
    const t = e.target;
    const a = pageActionOf(core, e, { helpShown: page.timeBar.isHelpOpen(), zoomed: stage.classList.contains("scrolls"),
      buttonFocused: !!t && t.tagName === "BUTTON", ended: page.scene.closed });
    if (a.cancel) e.preventDefault();
    if (a.action === "modelKey") page.input((now) => core._zvKey(now, a.modelKey, a.shift));
    else act(a.action, e.repeat);
  });

  /// What an action of the table does in the page, other than a key of the model.
  function act(action, repeat) {
    const panStep = page.core._zvPanStep();  // the window's too, from the core
    const pan = { panLeft: [-panStep, 0], panRight: [panStep, 0], panUp: [0, -panStep], panDown: [0, panStep] }[action];
    const zoom = { zoomIn: 1, zoomOut: -1, zoomReset: 0 }[action];
    // The time keys, like the zoom keys, never a key of the model. Going back works after the end too.
    const time = timeCommandOf(action);
    if (time) page.timeBar.command(time, repeat);
    else if (action === "closeHelp") page.timeBar.closeHelp();
    else if (action === "saveFigures") page.timeBar.saveCsv();
    else if (action === "toggleLanguage") switchLanguage();
    else if (action === "toggleChart") page.chart.show(!page.chart.shown());
    else if (action === "toggleExplanation") page.legend.show(!page.legend.shown());
    else if (action === "speakSummary") page.speech.summary();
    else if (zoom !== undefined) {
      // Taken before the browser's own zoom, and not a key of the demo.
      page.core._zvZoom(zoom);
      page.layout();
    } else if (pan) stage.scrollBy(pan[0], pan[1]);
  }

  /// The other language, at once; the drive goes on as it is.
  function switchLanguage() {
    const core = page.core;
    showPageLanguage(core, core._zvLanguage() === 0 ? 1 : 0, true, () => {
      // What reads a box or a style first (the panels their widths, the painters their fonts),
      // while the page is as laid out in the frame before.
      if (page.chart) page.chart.update();  // its legend and labels in the words shown now
      if (page.legend) page.legend.update(true);  // its words for a screen reader after the frame
      page.timeBar.retranslate();
      page.labelsChanged = true;
      // The captions anew where their words changed, not the whole scene.
      core._zvWordsChanged();
      page.paintPending(false);
      page.speech.language();
      if (page.cellsToggle) page.cellsToggle.update();
      const zoom = core._zvZoomPercent();
      zoomText.textContent = zoom >= 0 ? fill(tr("Zoom %1"), percentText(zoom)) : "";
    });
  }

  // The scene's focus ring shows where the keyboard moved the focus, not after a click or a tap.
  let keyboardLast = false;
  document.addEventListener("keydown", () => { keyboardLast = true; }, true);
  document.addEventListener("pointerdown", () => { keyboardLast = false; }, true);
  canvas.addEventListener("focus", () => canvas.classList.toggle("by-keyboard", keyboardLast));
  canvas.addEventListener("blur", () => canvas.classList.remove("by-keyboard"));

  /// The model's point under the pointer, through the part of the scene it is on (the core knows
  /// where it shows the field and the panel); null where it is on neither.
  function modelPoint(e) {
    const r = canvas.getBoundingClientRect();
    const core = page.core;
    if (!core._zvToModel(e.clientX - r.left, e.clientY - r.top)) return null;
    return { x: core._zvPlacedX(), y: core._zvPlacedY() };
  }
  const buttonCodes = { 0: 1, 1: 4, 2: 2 };

  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  canvas.addEventListener("pointerdown", (e) => {
    if (!page.ready) return;  // the press itself gives the scene the focus
    const at = modelPoint(e);
    const onSurface = at !== null && page.core._zvOnSurface(at.x, at.y) !== 0;
    if (e.button === 0) {
      leftPressOnSurface = onSurface;
      return;
    }
    e.preventDefault();
    if (onSurface && buttonCodes[e.button]) page.input((now) => page.core._zvPress(now, buttonCodes[e.button], at.x, at.y, shiftStateOf(e)));
  });
  canvas.addEventListener("pointerup", (e) => {
    if (!page.ready || e.button !== 0 || !leftPressOnSurface) return;
    leftPressOnSurface = false;
    // A left click is a press where the button was released.
    const at = modelPoint(e);
    if (at) page.input((now) => page.core._zvPress(now, 1, at.x, at.y, shiftStateOf(e)));
  });
  canvas.addEventListener("pointercancel", () => { leftPressOnSurface = false; });

  // ---- the on-screen controls: the keys' and the buttons' own commands -------------------------
  /// A point on the window's surface (the band), where the controls press as the mouse would.
  function surface() {
    if (surfacePoint) return surfacePoint;
    const core = page.core;
    const [l, t, w, h] = JSON.parse(core.UTF8ToString(core._zvScene())).background;
    const size = page.modelSize();
    const tries = [];
    for (let i = 1; i < 8; ++i) for (let j = 1; j < 8; ++j) tries.push([l + (w * i) / 8, t + (h * j) / 8]);
    for (let i = 1; i < 16; ++i) for (let j = 1; j < 16; ++j) tries.push([(size.width * i) / 16, (size.height * j) / 16]);
    const found = tries.map(([x, y]) => [Math.fround(Math.round(x)), Math.fround(Math.round(y))])
      .find(([x, y]) => core._zvOnSurface(x, y) !== 0);
    surfacePoint = found ? { x: found[0], y: found[1] } : null;
    return surfacePoint;
  }
  const showControls = setUpControls(controls, document.getElementById("controls-toggle"), {
    key(name) {
      // The pad's key, named as the browser names it, as the table of actions takes that key.
      if (!page.ready) return;
      const a = pageActionOf(page.core, { key: name, code: "", shiftKey: false, ctrlKey: false, altKey: false, metaKey: false },
        { helpShown: page.timeBar.isHelpOpen(), ended: page.scene.closed });
      if (a.action === "modelKey") page.input((now) => page.core._zvKey(now, a.modelKey, 0));
    },
    press(button) {
      if (!page.ready || page.scene.closed) return;
      const at = surface();
      if (at) page.input((now) => page.core._zvPress(now, button, at.x, at.y, 0));
    },
  }, () => { if (page.ready) page.layout(); });

  Object.assign(page, { switchLanguage, surface, showControls, forgetSurface: () => { surfacePoint = null; } });
}

// SPDX-License-Identifier: MIT
// The page: creates the window model in the core, lets the core's clock follow performance.now()
// in whole milliseconds (a step at each measuring interval while it runs, none while nothing runs), feeds it the
// page's keys, presses and size, and paints what changed; page_speech.js keeps the words for
// assistive technology.
"use strict";

(function () {
  const canvas = document.getElementById("scene");
  const stage = document.getElementById("stage");
  const ended = document.getElementById("ended");
  const status = document.getElementById("status");
  const zoomText = document.getElementById("zoom");
  const fileInput = document.getElementById("replay-file");
  const stopButton = document.getElementById("stop-replay");
  const progress = document.getElementById("replay-progress");
  const progressBar = document.getElementById("replay-bar");
  const progressTime = document.getElementById("replay-time");
  const controls = document.getElementById("controls");
  const timeToggle = document.getElementById("time-toggle");

  let painter = null;
  let core = null;
  let timeBar = null;
  let chart = null;
  let legend = null;
  let startHint = null;
  let cellsToggle = null;
  let scene = null;
  let sceneRevision = -1;
  let labelsChanged = true;
  let speech = null;  // the words for a screen reader (page_speech.js)
  let framePending = false;
  let leftPressOnSurface = false;
  let lastModelSize = null;
  let surfacePoint = null;  // where the on-screen controls press, on the window's surface
  let ready = false;        // the model exists and has been shown once
  // A recording: being read, playing, played to its end, or stopped; and how long it takes.
  let replayPhase = "none";
  let reading = null;
  let replayTiming = null;
  let replayHeld = false;  // the replay held at a moment (paused, stepped, at its end by End)
  let lastProgress = 0;
  const replayStates = [];
  const nowMs = () => Math.floor(performance.now());

  // ---- what the core asks of the page --------------------------------------------------------
  /// The page's own font families for the faces the design asks for.
  const fontFamilyOf = (face) => (face === "Arial" ? '"Zelvora Sans"' : '"Zelvora Serif"');
  /// Ascent plus descent as a fraction of the size, from the shipped fonts' tables: Liberation
  /// Sans 1854 + 434 of 2048 units, EB Garamond 12 Bold one em.
  const lineHeightOf = (face) => (face === "Arial" ? (1854 + 434) / 2048 : 1);
  const cssFont = (face, px, bold) => `${bold ? "bold " : ""}${px}px ${fontFamilyOf(face)}`;
  const measuring = document.createElement("canvas").getContext("2d");
  const hooks = {
    /// The recorder says that the drive nears or reaches what a recording may hold.
    recordingNotice(text) { setStatus(text); },
    textWidth(face, px, bold, text) {
      measuring.font = cssFont(face, px, bold);
      return measuring.measureText(text).width;
    },
    /// Whether the page's own font for that face has loaded.
    fontLoaded(face, bold) {
      const family = fontFamilyOf(face).replace(/"/g, "");
      for (const f of document.fonts)
        if (f.family.replace(/"/g, "") === family && (f.weight === "700") === bold && f.status === "loaded") return true;
      return false;
    },
    textHeight(face, px, bold) {
      // The line height from the fonts' own ascent and descent: the browser reports them rounded
      // to whole pixels, the window's toolkit does not.
      return px * lineHeightOf(face, bold);
    },
    replayState(line) {
      replayStates.push(line);
      console.log(line);
    },
    /// Going back or forth replaced the model's state: the core's list starts the map anew.
    mapReset() {},
  };

  // ---- painting ----------------------------------------------------------------------------
  /// What the page's words and controls follow; the picture itself comes from the core's list.
  function readScene() {
    scene = JSON.parse(core.UTF8ToString(core._zvStatus()));
    if (scene.sceneRevision !== sceneRevision) {
      sceneRevision = scene.sceneRevision;
      labelsChanged = true;
    }
    return scene;
  }

  function paintPending(all) {
    painter.paint(core, all);
    readScene();
    if (speech) speech.follow();
    if (timeBar) timeBar.update();
  }

  // ---- the clock ---------------------------------------------------------------------------
  function onFrame() {
    framePending = false;
    const running = core._zvFrame(nowMs());
    paintPending(false);
    afterInput(running);
  }

  /// While the model's timers run, a step at each of its measuring intervals, when the figures
  /// change (the car glides on the compositor in between, see ScenePainter.glideCar, and the keys
  /// step it at once); a replay waiting for its next command wakes once when it is due; paused or
  /// waiting, nothing at all.
  const modelStepMs = () => core._zvAnnounceIntervalMs() || 150;
  let wakeTimer = 0;
  function afterInput(running) {
    if (chart) chart.update();
    if (startHint) startHint.update();
    if (cellsToggle) cellsToggle.update();
    if (scene.closed) showEnded();
    else ended.hidden = true;  // going back from the end opens the demo again
    followReplay();
    clearTimeout(wakeTimer);
    wakeTimer = 0;
    if (running && !framePending) {
      framePending = true;
      setTimeout(onFrame, modelStepMs());
    } else if (!running) {
      const wait = core._zvWakeIn(nowMs());
      if (wait >= 0) wakeTimer = setTimeout(onWake, wait);
    }
  }

  // ---- what the status line says: what is happening now, nothing stale ------------------------
  function setStatus(text) {
    if (status.textContent === text) return;
    // A longer text may make the toolbar take another line above the stage: the scene is fitted
    // to what is left again, so that nothing of it is cut.
    const toolbar = document.getElementById("toolbar");
    const height = toolbar.offsetHeight;
    status.textContent = text;
    if (ready && toolbar.offsetHeight !== height) layout();
  }

  function followReplay() {
    // Going back from a replay's end plays within it again.
    if (replayPhase === "played" && scene.replaying) {
      replayPhase = "playing";
      stopButton.hidden = false;
      progress.hidden = false;
      setStatus("");
    }
    if (replayPhase !== "playing") return;
    if (!scene.replaying) {
      replayPhase = scene.closed ? "none" : "played";
      stopButton.hidden = true;
      progress.hidden = true;
      // Taken over by the operator, it did not play to its end: the status says what happened.
      const takenOver = core._zvCanUndo() !== 0;
      setStatus(scene.closed ? "" : takenOver ? core.UTF8ToString(core._zvNotice()) : tr("Die Aufzeichnung ist zu Ende abgespielt."));
      return;
    }
    // Held or played on: the status says which, when it changes.
    const held = core._zvPlaying() === 0;
    if (held !== replayHeld) {
      replayHeld = held;
      setStatus(held ? tr("Die Aufzeichnung ist angehalten; Abspielen spielt weiter.") : "Die Aufzeichnung wird abgespielt.");
    }
    // The progress a few times a second, not every frame.
    const now = performance.now();
    if (now - lastProgress < 250) return;
    lastProgress = now;
    // The drive time, as the time bar counts it: one clock on the page.
    const total = core._zvDuration(), done = Math.min(total, core._zvPosition());
    progressBar.value = total > 0 ? done / total : 1;
    progressTime.textContent = fill(tr("%1 von %2"), clockText(done), clockText(total));
  }

  function onWake() {
    wakeTimer = 0;
    if (framePending) return;
    onFrame();
  }

  function input(apply) {
    apply(nowMs());
    const running = core._zvFrame(nowMs());
    paintPending(false);
    afterInput(running);
  }

  // ---- the page's size and the view scale ---------------------------------------------------
  /// The stage's size goes to the view scale; the model takes the stage's size in twips, or what
  /// the design needs where a zoom makes it larger than the stage: then the stage scrolls.
  function layout() {
    const w = stage.offsetWidth, h = stage.offsetHeight;
    core._zvViewSize(w, h);
    const scale = core._zvScale();
    const size = modelSize();
    const cssWidth = size.width / 15 * scale, cssHeight = size.height / 15 * scale;
    stage.classList.toggle("scrolls", cssWidth > w + 0.5 || cssHeight > h + 0.5);
    painter.setGeometry(Math.max(w, cssWidth), Math.max(h, cssHeight), window.devicePixelRatio || 1);
    const zoom = core._zvZoomPercent();
    const zoomLabel = zoom >= 0 ? fill(tr("Zoom %1"), percentText(zoom)) : "";
    if (zoomText.textContent !== zoomLabel) zoomText.textContent = zoomLabel;
    if (!lastModelSize || lastModelSize.width !== size.width || lastModelSize.height !== size.height) {
      lastModelSize = size;
      input((t) => core._zvResize(t, size.width, size.height));
    }
    surfacePoint = null;
    paintPending(true);
  }

  /// The page's size as the model sees it, in twips, under the view scale: at least the design's.
  function modelSize() {
    return { width: Math.max(core._zvModelWidth(), core._zvContentWidth()),
      height: Math.max(core._zvModelHeight(), core._zvContentHeight()) };
  }

  // The device-pixel ratio changes when the window moves to another screen or the browser zooms.
  function watchRatio() {
    const query = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener("change", () => { if (ready) layout(); watchRatio(); }, { once: true });
  }

  function start() {
    ended.hidden = true;
    setStatus("");
    endReplayUi();
    lastModelSize = null;
    core._zvStart(nowMs());
    layout();
  }

  function endReplayUi() {
    replayPhase = "none";
    replayTiming = null;
    stopButton.hidden = true;
    progress.hidden = true;
  }

  function showEnded() {
    if (!ended.hidden) return;
    ended.hidden = false;
    document.getElementById("restart").focus();
  }

  // ---- keys and the mouse --------------------------------------------------------------------
  // Keys meant for the demo go to it wherever the focus is, unless a control needs them: Space and
  // Enter on a focused button press that button, Tab moves the focus. Before the model exists
  // every key is left alone.
  document.addEventListener("keydown", (e) => {
    if (!ready) return;
    const t = e.target;
    const a = pageActionOf(core, e, { helpShown: timeBar.isHelpOpen(), zoomed: stage.classList.contains("scrolls"),
      buttonFocused: !!t && t.tagName === "BUTTON", ended: scene.closed });
    if (a.cancel) e.preventDefault();
    if (a.action === "modelKey") input((now) => core._zvKey(now, a.modelKey, a.shift));
    else act(a.action, e.repeat);
  });

  /// What an action of the table does in the page, other than a key of the model.
  function act(action, repeat) {
    const panStep = 60;
    const pan = { panLeft: [-panStep, 0], panRight: [panStep, 0], panUp: [0, -panStep], panDown: [0, panStep] }[action];
    const zoom = { zoomIn: 1, zoomOut: -1, zoomReset: 0 }[action];
    // The time keys, like the zoom keys, never a key of the model. Going back works after the end too.
    const time = timeCommandOf(action);
    if (time) timeBar.command(time, repeat);
    else if (action === "closeHelp") timeBar.closeHelp();
    else if (action === "saveFigures") timeBar.saveCsv();
    else if (action === "toggleLanguage") switchLanguage();
    else if (action === "toggleChart") chart.show(!chart.shown());
    else if (action === "toggleExplanation") legend.show(!legend.shown());
    else if (action === "speakSummary") speech.summary();
    else if (zoom !== undefined) {
      // Taken before the browser's own zoom, and not a key of the demo.
      core._zvZoom(zoom);
      layout();
    } else if (pan) stage.scrollBy(pan[0], pan[1]);
  }

  /// The other language, at once; the drive goes on as it is.
  function switchLanguage() {
    showPageLanguage(core, core._zvLanguage() === 0 ? 1 : 0, true);
    timeBar.retranslate();
    labelsChanged = true;
    paintPending(true);
    const zoom = core._zvZoomPercent();
    zoomText.textContent = zoom >= 0 ? fill(tr("Zoom %1"), percentText(zoom)) : "";
  }

  // The scene's focus ring shows where the keyboard moved the focus, not after a click or a tap.
  let keyboardLast = false;
  document.addEventListener("keydown", () => { keyboardLast = true; }, true);
  document.addEventListener("pointerdown", () => { keyboardLast = false; }, true);
  canvas.addEventListener("focus", () => canvas.classList.toggle("by-keyboard", keyboardLast));
  canvas.addEventListener("blur", () => canvas.classList.remove("by-keyboard"));

  function modelPoint(e) {
    const r = canvas.getBoundingClientRect();
    const s = core._zvScale();
    return { x: Math.fround((e.clientX - r.left) * 15 / s), y: Math.fround((e.clientY - r.top) * 15 / s) };
  }
  const buttonCodes = { 0: 1, 1: 4, 2: 2 };

  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  canvas.addEventListener("pointerdown", (e) => {
    if (!ready) return;  // the press itself gives the scene the focus
    const at = modelPoint(e);
    const onSurface = core._zvOnSurface(at.x, at.y) !== 0;
    if (e.button === 0) {
      leftPressOnSurface = onSurface;
      return;
    }
    e.preventDefault();
    if (onSurface && buttonCodes[e.button]) input((now) => core._zvPress(now, buttonCodes[e.button], at.x, at.y, shiftStateOf(e)));
  });
  canvas.addEventListener("pointerup", (e) => {
    if (!ready || e.button !== 0 || !leftPressOnSurface) return;
    leftPressOnSurface = false;
    // A left click is a press where the button was released.
    const at = modelPoint(e);
    input((now) => core._zvPress(now, 1, at.x, at.y, shiftStateOf(e)));
  });
  canvas.addEventListener("pointercancel", () => { leftPressOnSurface = false; });

  window.addEventListener("resize", () => { if (ready) layout(); });

  // ---- the on-screen controls: the keys' and the buttons' own commands -------------------------
  /// A point on the window's surface (the band), where the controls press as the mouse would.
  function surface() {
    if (surfacePoint) return surfacePoint;
    const [l, t, w, h] = JSON.parse(core.UTF8ToString(core._zvScene())).background;
    const size = modelSize();
    const tries = [];
    for (let i = 1; i < 8; ++i) for (let j = 1; j < 8; ++j) tries.push([l + (w * i) / 8, t + (h * j) / 8]);
    for (let i = 1; i < 16; ++i) for (let j = 1; j < 16; ++j) tries.push([(size.width * i) / 16, (size.height * j) / 16]);
    const found = tries.map(([x, y]) => [Math.fround(Math.round(x)), Math.fround(Math.round(y))])
      .find(([x, y]) => core._zvOnSurface(x, y) !== 0);
    surfacePoint = found ? { x: found[0], y: found[1] } : null;
    return surfacePoint;
  }
  const showControls = setUpControls(controls, document.getElementById("controls-toggle"), {
    key(code) {
      if (!ready || scene.closed) return;
      input((now) => core._zvKey(now, code, 0));
    },
    press(button) {
      if (!ready || scene.closed) return;
      const at = surface();
      if (at) input((now) => core._zvPress(now, button, at.x, at.y, 0));
    },
  }, () => { if (ready) layout(); });

  // ---- record and replay ---------------------------------------------------------------------
  function recording() { return core.UTF8ToString(core._zvRecording()); }

  document.getElementById("record").addEventListener("click", () => {
    if (!ready) return;
    saveFile(tr("zelvora-fahrt.txt"), recording(), "text/plain", setStatus);
  });

  // A recording is read a piece at a time: no task blocks the page for long, the file never
  // lands whole in the core's memory, and what the replay keeps is only its commands.
  const pieceBytes = 256 * 1024;
  const yieldToPage = () => new Promise((r) => setTimeout(r, 0));

  /// Reads and plays a recording (a File or a Blob); answers whether it plays. `problemText` puts
  /// a line the reader refused into words.
  async function replayBlob(blob, problemText = recordingProblemText) {
    if (!ready || reading) return false;
    if (blob.size > replayLimits.bytes) {
      setStatus(tooLargeText(blob.size));
      return false;
    }
    reading = { cancelled: false };
    const mine = reading;
    const large = blob.size > 4 * pieceBytes;
    if (large) {
      stopButton.hidden = false;
      setStatus(tr("Die Aufzeichnung wird gelesen …"));
    }
    core._zvReplayBegin();
    let ok = true;
    try {
      for (let at = 0; at < blob.size && ok; at += pieceBytes) {
        const bytes = new Uint8Array(await blob.slice(at, at + pieceBytes).arrayBuffer());
        if (mine.cancelled) break;
        const ptr = core._zvReplayBuffer(bytes.length);
        core.HEAPU8.set(bytes, ptr);
        ok = core._zvReplayChunk(bytes.length) !== 0;
        if (large) setStatus(fill(tr("Die Aufzeichnung wird gelesen … %1"), percentText(Math.floor(((at + bytes.length) / blob.size) * 100))));
        await yieldToPage();
      }
    } catch {
      core._zvReplayCancel();
      reading = null;
      stopButton.hidden = replayPhase !== "playing";
      setStatus(recordingProblemText({ line: 0, problem: "unreadable", word: "" }));
      return false;
    }
    reading = null;
    if (mine.cancelled) {
      core._zvReplayCancel();
      stopButton.hidden = replayPhase !== "playing";
      setStatus(tr("Das Lesen der Aufzeichnung ist abgebrochen."));
      return false;
    }
    // A replay shows the time bar: it plays in the room the bar leaves it from its first moment.
    const barWasShown = timeBar.shown();
    timeBar.root.hidden = false;
    core._zvViewSize(stage.offsetWidth, stage.offsetHeight);
    const size = modelSize();
    const answer = JSON.parse(core.UTF8ToString(core._zvReplayEnd(nowMs(), size.width, size.height)));
    timeBar.root.hidden = !barWasShown;
    if (answer.error) {
      // Nothing changed: the scene, its map and the bar stay as they were.
      core._zvViewSize(stage.offsetWidth, stage.offsetHeight);
      stopButton.hidden = replayPhase !== "playing";
      setStatus(problemText(answer.error));
      return false;
    }
    ended.hidden = true;
    replayStates.length = 0;
    replayPhase = "playing";
    replayHeld = false;
    replayTiming = answer;
    lastProgress = 0;
    stopButton.hidden = false;
    progress.hidden = false;
    setStatus(tr("Die Aufzeichnung wird abgespielt."));
    timeBar.show(true);
    lastModelSize = null;
    layout();
    return true;
  }

  // ---- a link to a moment of a drive ---------------------------------------------------------
  /// Opens the drive of a link (the address's "#…") at its moment, paused, with the time bar. A
  /// broken link says what is wrong with it and changes nothing.
  async function openDriveLink(fragment) {
    if (!ready || reading) return false;
    const link = await decodeDriveLink(fragment);
    if (link.error) {
      setStatus(link.error);
      return false;
    }
    if (!(await replayBlob(new Blob([link.script]), linkProblemText))) return false;
    input((now) => core._zvSeek(now, link.momentMs));
    replayHeld = true;  // the link's own words say so
    timeBar.show(true);
    setStatus(fill(tr("Der Link zeigt die Fahrt bei %1, angehalten; Abspielen spielt weiter."), formatSimulatedTime(core._zvPosition())));
    timeBar.statusUntilMoved();  // true only while the moment shown is the link's
    return true;
  }

  fileInput.addEventListener("change", async (e) => {
    const file = e.target.files && e.target.files[0];
    canvas.focus({ preventScroll: true });
    if (!file) return;
    e.target.value = "";
    await replayBlob(file);
  });
  // A chooser closed without a file gives the focus back to the scene.
  fileInput.addEventListener("cancel", () => canvas.focus({ preventScroll: true }));
  document.getElementById("open-replay").addEventListener("click", () => {
    if (!ready) return;
    // The scene has the focus when the chooser closes, whichever way it closes.
    canvas.focus({ preventScroll: true });
    fileInput.click();
  });

  stopButton.addEventListener("click", () => {
    if (reading) {
      reading.cancelled = true;
      return;
    }
    if (replayPhase !== "playing") return;
    start();
    setStatus(tr("Das Abspielen ist beendet; die Demo beginnt von vorn."));
    canvas.focus({ preventScroll: true });
  });

  document.getElementById("restart").addEventListener("click", () => {
    start();
    canvas.focus({ preventScroll: true });
  });

  // ---- start-up: the fonts and pictures first, since the labels are measured at creation --------
  function loadPicture(src) {
    return new Promise((resolve) => {
      const img = new Image();
      img.onload = () => resolve(img);
      img.onerror = () => resolve(null);
      img.src = src;
    });
  }

  async function main() {
    const [car, logo, logoBitmap] = await Promise.all([
      loadPicture("pictures/car.svg"), loadPicture("pictures/logo.svg"), loadPicture("pictures/logo.bmp"),
      document.fonts.load('19px "Zelvora Sans"'), document.fonts.load('bold 19px "Zelvora Sans"'),
      document.fonts.load('bold 48px "Zelvora Serif"'),
    ]);
    const layers = { fieldClip: document.getElementById("field-clip"), car: document.getElementById("car-layer") };
    core = await createZelvoraCore({ zvPage: hooks });
    useFormatCore(core);
    showPageLanguage(core, startLanguage(core), false);
    Object.assign(replayLimits, { bytes: core._zvReplayBytes(), commands: core._zvReplayCommands() });
    painter = new ScenePainter(canvas, layers, { car, logo, logoBitmap });
    speech = createPageSpeech(core, nowMs);
    timeBar = new TimeBar(document.getElementById("time-bar"), coreTimeAdapter(core, nowMs, {
      afterCommand: () => input(() => {}),
      say: (text) => setStatus(text),
      shownChanged: (on) => {
        timeToggle.setAttribute("aria-pressed", String(on));
        if (ready) layout();
      },
    }));
    chart = setUpChart(core, document.getElementById("chart-panel"), document.getElementById("chart-toggle"), {
      seek: (ms) => input((now) => core._zvSeek(now, ms)),
      layout: () => { if (ready) layout(); },
      beforeShow: () => legend.show(false),
    });
    legend = setUpLegend(core, document.getElementById("legend-panel"), document.getElementById("legend-toggle"), {
      layout: () => { if (ready) layout(); },
      beforeShow: () => chart.show(false),
    });
    returnKeysToScene(canvas);
    // By touch, where there is no T key, the toolbar's button shows and hides the bar.
    timeToggle.addEventListener("click", () => { if (ready) timeBar.command("toggleBar"); });
    document.getElementById("language").addEventListener("click", () => { if (ready) switchLanguage(); });
    if (new URLSearchParams(location.search).has("keep-marks")) core._zvKeepMarks(1);
    start();
    ready = true;
    setUpPinchZoom(stage, { zoom: (step) => { core._zvZoom(step); layout(); } });
    // Only now, with the window model there to ask.
    startHint = setUpStartHint(core, document.getElementById("start-hint"), document.getElementById("start-button"),
      controls, { key: (code) => { if (ready && !scene.closed) input((now) => core._zvKey(now, code, 0)); },
        focusScene: () => canvas.focus() });
    document.getElementById("loading").remove();
    watchRatio();
    if (isTouchDevice()) showControls(true);
    legend.showOnFirstStart();
    cellsToggle = setUpCellsToggle(core, document.getElementById("pad-reveal"), () => input(() => {}));
    performance.mark("zelvora-first-picture");
    // What the tests read: the state line, the recording, the states a replay printed.
    window.zelvora = {
      state: () => core.UTF8ToString(core._zvState()),
      recording,
      replay: (text) => replayBlob(new Blob([text])),
      replayStates,
      scene: () => ({ ...JSON.parse(core.UTF8ToString(core._zvScene())), ...scene }),
      framePending: () => framePending,
      scale: () => core._zvScale(),
      simulatedNow: () => core._zvSimulatedNow(),
      surface: () => surface(),
      coreBytes: () => core.HEAPU8.length,
      mapPixels: () => painter.mapPixels(),
      repaintDiffers: () => painter.differsFromWhole(),
      textBoxes: () => painter.textBoxes(),
      canvasPng: () => canvas.toDataURL("image/png"),
      intervalCsv: () => core.UTF8ToString(core._zvIntervalCsv()),
      driveScript: () => core.UTF8ToString(core._zvDriveScript()),
      time: () => ({ position: core._zvPosition(), duration: core._zvDuration(), interval: core._zvIntervalNumber(),
        speed: core._zvSpeedPercent(), playing: core._zvPlaying() !== 0 }),
      openDriveLink,
      /// Goes to a moment (simulated ms) or one interval back, painted: what the time bar does.
      seek: (ms) => input((now) => core._zvSeek(now, ms)),
      stepBack: () => input((now) => core._zvStepBack(now)),
      chartSvg: () => chart.svg(),
      chartCost: () => chart.lastCost(),
      showChart: (on) => chart.show(on),
      showLegend: (on) => legend.show(on),
    };
    if (location.hash.length > 1) await openDriveLink(location.hash);
    window.addEventListener("hashchange", () => { if (location.hash.length > 1) openDriveLink(location.hash); });
    document.documentElement.dataset.ready = "1";
  }

  main();
})();

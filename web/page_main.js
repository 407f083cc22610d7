// SPDX-License-Identifier: MIT
// The page: creates the window model in the core and wires the page's jobs to it: the clock
// (page_clock.js), the input (page_input.js), record and replay (page_replay.js), the status line
// (page_spoken.js, with page_speech.js keeping the words for assistive technology) and the page's
// size (page_layout.js).
"use strict";

(function () {
  const canvas = document.getElementById("scene");
  const stage = document.getElementById("stage");
  const ended = document.getElementById("ended");
  const controls = document.getElementById("controls");
  const timeToggle = document.getElementById("time-toggle");

  /// What the page's jobs share: the core and the page's parts, once made.
  const page = {
    core: null, painter: null, timeBar: null, chart: null, legend: null, startHint: null, cellsToggle: null,
    scene: null, speech: null, labelsChanged: true,
    ready: false,  // the model exists and has been shown once
  };
  setUpPageSpoken(page);
  setUpPageLayout(page);
  setUpPageClock(page);
  setUpPageInput(page);
  setUpPageReplay(page);
  const { nowMs, input, layout, setStatus } = page;

  // ---- what the core asks of the page --------------------------------------------------------
  const hooks = {
    /// The recorder says that the drive nears or reaches what a recording may hold.
    recordingNotice(text) { setStatus(text); },
    ...page.fontHooks,
    ...page.replayHooks,
    /// Going back or forth replaced the model's state: the core's list starts the map anew.
    mapReset() {},
  };

  page.start = function start() {
    ended.hidden = true;
    setStatus("");
    page.endReplayUi();
    page.forgetModelSize();
    page.core._zvStart(nowMs());
    layout();
  };

  page.showEnded = function showEnded() {
    if (!ended.hidden) return;
    ended.hidden = false;
    document.getElementById("restart").focus();
  };

  document.getElementById("restart").addEventListener("click", () => {
    page.start();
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
    const core = await createZelvoraCore({ zvPage: hooks });
    page.core = core;
    useFormatCore(core);
    showPageLanguage(core, startLanguage(core), false);
    Object.assign(replayLimits, { bytes: core._zvReplayBytes(), commands: core._zvReplayCommands() });
    page.painter = new ScenePainter(canvas, layers, { car, logo, logoBitmap });
    page.startSpeech();
    page.timeBar = new TimeBar(document.getElementById("time-bar"), coreTimeAdapter(core, nowMs, {
      afterCommand: () => input(() => {}),
      say: (text) => setStatus(text),
      shownChanged: (on) => {
        timeToggle.setAttribute("aria-pressed", String(on));
        if (page.ready) layout();
      },
    }));
    page.chart = setUpChart(core, document.getElementById("chart-panel"), document.getElementById("chart-toggle"), {
      seek: (ms) => input((now) => core._zvSeek(now, ms)),
      layout: () => { if (page.ready) layout(); },
      beforeShow: () => page.legend.show(false),
    });
    page.legend = setUpLegend(core, document.getElementById("legend-panel"), document.getElementById("legend-toggle"), {
      pictures: page.painter.pictures,
      layout: () => { if (page.ready) layout(); },
      beforeShow: () => page.chart.show(false),
    });
    returnKeysToScene(canvas);
    // By touch, where there is no T key, the toolbar's button shows and hides the bar.
    timeToggle.addEventListener("click", () => { if (page.ready) page.timeBar.command("toggleBar"); });
    document.getElementById("language").addEventListener("click", () => { if (page.ready) page.switchLanguage(); });
    if (new URLSearchParams(location.search).has("keep-marks")) core._zvKeepMarks(1);
    page.start();
    page.ready = true;
    setUpPinchZoom(stage, { zoom: (step) => { core._zvZoom(step); layout(); } });
    // Only now, with the window model there to ask.
    page.startHint = setUpStartHint(core, document.getElementById("start-hint"), document.getElementById("start-button"),
      controls, { key: (code) => { if (page.ready && !page.scene.closed) input((now) => core._zvKey(now, code, 0)); },
        focusScene: () => canvas.focus() });
    document.getElementById("loading").remove();
    page.watchRatio();
    if (isTouchDevice()) page.showControls(true);
    page.legend.showOnFirstStart();
    page.cellsToggle = setUpCellsToggle(core, document.getElementById("pad-reveal"), () => input(() => {}));
    performance.mark("zelvora-first-picture");
    // What the tests read: the state line, the recording, the states a replay printed.
    const painter = page.painter;
    window.zelvora = {
      state: () => core.UTF8ToString(core._zvState()),
      recording: page.recording,
      replay: (text) => page.replayBlob(new Blob([text])),
      replayStates: page.replayStates,
      scene: () => ({ ...JSON.parse(core.UTF8ToString(core._zvScene())), ...page.scene }),
      framePending: () => page.framePending(),
      scale: () => core._zvScale(),
      simulatedNow: () => core._zvSimulatedNow(),
      surface: () => page.surface(),
      coreBytes: () => core.HEAPU8.length,
      painter: () => painter,  // what the tests' probes read (web/tests/painter_probes.js)
      goingBackBudget: (bytes) => core._zvGoingBackBudget(bytes),
      stateLineBudget: (bytes) => core._zvStateLineBudget(bytes),
      canvasPng: () => canvas.toDataURL("image/png"),
      intervalCsv: () => core.UTF8ToString(core._zvIntervalCsv()),
      driveScript: () => core.UTF8ToString(core._zvDriveScript()),
      time: () => ({ position: core._zvPosition(), duration: core._zvDuration(), interval: core._zvIntervalNumber(),
        speed: core._zvSpeedPercent(), playing: core._zvPlaying() !== 0 }),
      openDriveLink: page.openDriveLink,
      /// Goes to a moment (simulated ms) or one interval back, painted: what the time bar does.
      seek: (ms) => input((now) => core._zvSeek(now, ms)),
      stepBack: () => input((now) => core._zvStepBack(now)),
      chartSvg: () => page.chart.svg(),
      chartTexts: () => JSON.parse(core.UTF8ToString(core._zvViewTexts(0))),  // the words the chart shows
      chartCost: () => page.chart.lastCost(),
      chartDifferingFromWhole: () => page.chart.differingFromWhole(),
      showChart: (on) => page.chart.show(on),
      showLegend: (on) => page.legend.show(on),
    };
    if (location.hash.length > 1) await page.openDriveLink(location.hash);
    window.addEventListener("hashchange", () => { if (location.hash.length > 1) page.openDriveLink(location.hash); });
    document.documentElement.dataset.ready = "1";
  }

  main();
})();

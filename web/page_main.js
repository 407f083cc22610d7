// SPDX-License-Identifier: MIT
// The page: creates the window model in the core, lets the core's clock follow performance.now()
// in whole milliseconds (one animation frame at a time, and none while nothing runs), feeds it the
// page's keys, presses and size, paints what changed, and keeps the words for assistive technology.
"use strict";

(function () {
  const canvas = document.getElementById("scene");
  const stage = document.getElementById("stage");
  const fieldDescription = document.getElementById("field-description");
  const figureList = document.getElementById("figure-list");
  const ended = document.getElementById("ended");
  const status = document.getElementById("status");
  const zoomText = document.getElementById("zoom");

  let painter = null;
  let core = null;
  let scene = null;
  let fixedScene = null;
  let labelsChanged = true;
  let framePending = false;
  let leftPressOnSurface = false;
  let lastModelSize = null;
  const replayStates = [];
  const nowMs = () => Math.floor(performance.now());

  // ---- what the core asks of the page --------------------------------------------------------
  const measuring = document.createElement("canvas").getContext("2d");
  const hooks = {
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
    mapMark(line, x1, y1, x2, y2, colour, width) {
      if (!painter) return;
      painter.drawMark(line, x1, y1, x2, y2, colour, width);
    },
    replayState(line) {
      replayStates.push(line);
      console.log(line);
    },
  };
  let pendingAreas = [];

  // ---- painting ----------------------------------------------------------------------------
  function readScene() {
    const previous = scene;
    const { moving, fixed } = JSON.parse(core.UTF8ToString(core._zvScene()));
    if (fixed) {
      fixedScene = fixed;
      labelsChanged = true;
    }
    scene = { ...fixedScene, ...moving };
    if (previous) pendingAreas.push(...changedAreas(previous, scene, !fixed));
    return scene;
  }

  /// What looks different from the picture painted last, in logical pixels: a control whose
  /// description changed, at its old and its new place. The car and the map are layers of their
  /// own, moved and drawn by the painter.
  function changedAreas(before, after, onlyMoving) {
    const areas = [];
    const box = (r, grow) => { const p = toPixels(r); return { x: p.x - grow, y: p.y - grow, w: p.w + 2 * grow, h: p.h + 2 * grow }; };
    const inField = (r) => [r[0] + after.field.rect[0], r[1] + after.field.rect[1], r[2], r[3]];
    const compare = (a, b, rectOf, grow) => {
      if (JSON.stringify(a) === JSON.stringify(b)) return;
      areas.push(box(rectOf(a), grow), box(rectOf(b), grow));
    };
    if (onlyMoving) return areas;
    after.nodes.forEach((n, i) => compare(before.nodes[i], n, (s) => inField(s), 1));
    after.cells.forEach((c, i) => compare(before.cells[i], c, (s) => inField(s), 1));
    after.labels.forEach((l, i) => compare(before.labels[i], l, (x) => x.rect, 3));
    compare(before.background, after.background, (s) => s, 1);
    compare(before.logo, after.logo, (r) => r, 1);
    compare(before.frame, after.frame, (r) => r, 1);
    compare(before.field, after.field, (f) => f.rect, 1);
    compare(before.map, after.map, (m) => m.rect, 1);
    return areas;
  }

  function paintPending(all) {
    readScene();
    if (all) {
      painter.paint(scene, null);
    } else if (pendingAreas.length) {
      painter.paint(scene, pendingAreas);
    }
    pendingAreas = [];
    painter.placeLayers(scene);
    describe();
  }

  // ---- words for assistive technology, from the core, in the desktop's wording ---------------
  let lastFigures = "";
  function describe() {
    const text = core.UTF8ToString(core._zvFieldDescription());
    if (fieldDescription.textContent !== text) fieldDescription.textContent = text;
    // The labels in reading order; a figure named by its approach and its row. They change only
    // with the scene's unmoving part.
    if (!labelsChanged) return;
    labelsChanged = false;
    const spoken = JSON.parse(core.UTF8ToString(core._zvSpokenLabels()));
    const lines = spoken.map(([name, caption, figure]) => (figure ? `${name} ${caption}` : name));
    const joined = lines.join("\n");
    if (joined === lastFigures) return;
    lastFigures = joined;
    figureList.replaceChildren(...lines.map((t) => {
      const li = document.createElement("li");
      li.textContent = t;
      return li;
    }));
  }

  // ---- the clock ---------------------------------------------------------------------------
  function onFrame() {
    framePending = false;
    const running = core._zvFrame(nowMs());
    paintPending(false);
    afterInput(running);
  }

  /// While the model's timers run, one animation frame at a time; a replay waiting for its next
  /// command wakes once when it is due; paused or waiting, nothing at all.
  let wakeTimer = 0;
  function afterInput(running) {
    if (scene.closed) showEnded();
    clearTimeout(wakeTimer);
    wakeTimer = 0;
    if (running && !framePending) {
      framePending = true;
      requestAnimationFrame(onFrame);
    } else if (!running) {
      const wait = core._zvWakeIn(nowMs());
      if (wait >= 0) wakeTimer = setTimeout(onWake, wait);
    }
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
  function layout() {
    const w = stage.clientWidth, h = stage.clientHeight;
    core._zvViewSize(w, h);
    const scale = core._zvScale();
    painter.setGeometry(w, h, scale, window.devicePixelRatio || 1);
    const size = modelSize();
    const zoom = core._zvZoomPercent();
    zoomText.textContent = zoom >= 0 ? `Zoom ${zoom} %` : "";
    if (!lastModelSize || lastModelSize.width !== size.width || lastModelSize.height !== size.height) {
      lastModelSize = size;
      input((t) => core._zvResize(t, size.width, size.height));
    }
    painter.followMap(readScene());
    paintPending(true);
  }

  /// The page's size as the model sees it, in twips, under the view scale.
  function modelSize() { return { width: core._zvModelWidth(), height: core._zvModelHeight() }; }

  function start() {
    ended.hidden = true;
    status.textContent = "";
    painter.clearMap();
    lastModelSize = null;
    core._zvStart(nowMs());
    layout();
  }

  function showEnded() {
    if (!ended.hidden) return;
    ended.hidden = false;
    document.getElementById("restart").focus();
  }

  // ---- keys and the mouse --------------------------------------------------------------------
  document.addEventListener("keydown", (e) => {
    const zoom = zoomCommandOf(e);
    if (zoom) {
      // Taken before the browser's own zoom, and not a key of the demo.
      e.preventDefault();
      core._zvZoom(zoom === "in" ? 1 : zoom === "out" ? -1 : 0);
      layout();
      return;
    }
    const t = e.target;
    const onControl = t && (t.tagName === "BUTTON" || t.tagName === "INPUT");
    if (onControl && (e.key === " " || e.key === "Enter" || e.key === "Tab")) return;
    if (e.key === "Tab") return;  // the page's controls stay reachable by keyboard
    if (scene.closed) return;
    const code = keyCodeOf(e);
    // The arrows and Space steer the car, never the page.
    if ([32, 37, 38, 39, 40].includes(code) || e.key === "Escape") e.preventDefault();
    input((now) => core._zvKey(now, code, shiftStateOf(e)));
  });

  function modelPoint(e) {
    const r = canvas.getBoundingClientRect();
    const s = core._zvScale();
    return { x: Math.fround((e.clientX - r.left) * 15 / s), y: Math.fround((e.clientY - r.top) * 15 / s) };
  }
  const buttonCodes = { 0: 1, 1: 4, 2: 2 };

  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  canvas.addEventListener("pointerdown", (e) => {
    if (document.activeElement && document.activeElement !== document.body) document.activeElement.blur();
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
    if (e.button !== 0 || !leftPressOnSurface) return;
    leftPressOnSurface = false;
    // A left click is a press where the button was released.
    const at = modelPoint(e);
    input((now) => core._zvPress(now, 1, at.x, at.y, shiftStateOf(e)));
  });

  window.addEventListener("resize", () => layout());

  // ---- record and replay ---------------------------------------------------------------------
  function recording() { return core.UTF8ToString(core._zvRecording()); }

  document.getElementById("record").addEventListener("click", (e) => {
    const blob = new Blob([recording()], { type: "text/plain" });
    const a = document.createElement("a");
    a.href = URL.createObjectURL(blob);
    a.download = "zelvora-fahrt.txt";
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
    status.textContent = "Die Fahrt ist als Aufzeichnung gespeichert.";
    e.currentTarget.blur();
  });

  function replay(text) {
    const size = modelSize();
    const bytes = new TextEncoder().encode(text + "\0");
    const ptr = core._malloc(bytes.length);
    core.HEAPU8.set(bytes, ptr);
    painter.clearMap();
    const error = core.UTF8ToString(core._zvReplay(nowMs(), size.width, size.height, ptr));
    core._free(ptr);
    if (error) {
      status.textContent = "Die Aufzeichnung lässt sich nicht abspielen: " + error.replace(/^line (\d+):/, "Zeile $1:");
      return false;
    }
    ended.hidden = true;
    replayStates.length = 0;
    status.textContent = "Die Aufzeichnung wird abgespielt.";
    lastModelSize = null;
    painter.followMap(readScene());
    paintPending(true);
    input(() => {});
    return true;
  }

  document.getElementById("replay-file").addEventListener("change", async (e) => {
    const file = e.target.files && e.target.files[0];
    if (!file) return;
    replay(await file.text());
    e.target.value = "";
    e.target.blur();
  });

  document.getElementById("restart").addEventListener("click", (e) => {
    e.currentTarget.blur();
    start();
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
    const [car, logo] = await Promise.all([
      loadPicture("pictures/car.svg"), loadPicture("pictures/logo.svg"),
      document.fonts.load('19px "Zelvora Sans"'), document.fonts.load('bold 19px "Zelvora Sans"'),
      document.fonts.load('bold 48px "Zelvora Serif"'),
    ]);
    const layers = { fieldClip: document.getElementById("field-clip"), car: document.getElementById("car-layer"),
      map: document.getElementById("map-layer"), mapFront: document.getElementById("map-front") };
    painter = new ScenePainter(canvas, layers, { car, logo });
    core = await createZelvoraCore({ zvPage: hooks });
    if (new URLSearchParams(location.search).has("keep-marks")) core._zvKeepMarks(1);
    start();
    performance.mark("zelvora-first-picture");
    // What the tests read: the state line, the recording, the states a replay printed.
    window.zelvora = {
      state: () => core.UTF8ToString(core._zvState()),
      recording,
      replay,
      replayStates,
      scene: () => scene,
      framePending: () => framePending,
      scale: () => core._zvScale(),
      simulatedNow: () => core._zvSimulatedNow(),
    };
    document.documentElement.dataset.ready = "1";
  }

  main();
})();

// SPDX-License-Identifier: MIT
// The chart of the drive beside or below the scene ("Verlauf"): its panel, its button and its key
// (G), and a small painter that executes the core's drawing data on a canvas. It decides nothing of
// the picture: the core draws the chart at the panel's size (zvChartFollow, zvChartJson). A click, a
// drag or a tap on it goes to that moment as the time bar's slider does; Verlauf speichern writes
// the core's SVG, or the same chart as PNG.
"use strict";

const chartKinds = { rect: 0, line: 1, polyline: 2, text: 3, ellipse: 4 };

const hexOf = (c) => `#${c.toString(16).padStart(6, "0")}`;

/// Paints one item of the core's chart `view` (device pixels); a polyline from its point `from`
/// to before `to`, its dashes running on from its start.
function paintChartItem(ctx, view, item, from = 0, to = item[11]) {
  const [kind, colour, dash, anchor, bold, x, y, x2, y2, width, first, , text, outline] = item;
  if (kind === chartKinds.rect) {
    ctx.fillStyle = hexOf(colour);
    ctx.fillRect(x, y, x2, y2);
  } else if (kind === chartKinds.ellipse) {
    ctx.beginPath();
    ctx.ellipse(x + x2 / 2, y + y2 / 2, x2 / 2, y2 / 2, 0, 0, 2 * Math.PI);
    ctx.fillStyle = hexOf(colour);
    ctx.fill();
    if (width > 0) {
      ctx.setLineDash([]);
      ctx.strokeStyle = hexOf(outline);
      ctx.lineWidth = width;
      ctx.stroke();
    }
  } else if (kind === chartKinds.text) {
    ctx.fillStyle = hexOf(colour);
    ctx.font = `${bold ? "bold " : ""}${width}px "Zelvora Sans", sans-serif`;
    ctx.textAlign = ["left", "center", "right"][anchor];
    ctx.textBaseline = "alphabetic";
    ctx.fillText(text, x, y);
  } else {
    const pts = view.points;
    ctx.strokeStyle = hexOf(colour);
    ctx.lineWidth = width;
    // Dashes of 3 and 2 line widths, as the window's and the SVG's.
    ctx.setLineDash(dash ? [3 * width, 2 * width] : []);
    ctx.lineDashOffset = 0;
    ctx.beginPath();
    if (kind === chartKinds.line) {
      ctx.moveTo(x, y);
      ctx.lineTo(x2, y2);
    } else {
      const at = (k) => [pts[2 * (first + k)], pts[2 * (first + k) + 1]];
      // A dashed line is stroked from its start, clipped: its dashes then fall where they fall
      // stroked whole, where an offset summed up to the first point could move them.
      const start = dash ? 0 : from;
      for (let k = start; k < to; ++k) {
        const [px, py] = at(k);
        if (k === start) ctx.moveTo(px, py);
        else ctx.lineTo(px, py);
      }
    }
    ctx.stroke();
  }
}

/// Paints the core's chart `view` (device pixels) on `ctx`, over its white background unless
/// `background` is false.
function paintChartView(ctx, view, background = true) {
  ctx.save();
  if (background) {
    ctx.fillStyle = "#ffffff";
    ctx.fillRect(0, 0, view.w, view.h);
  }
  ctx.lineCap = "butt";
  ctx.lineJoin = "round";
  if ("fontKerning" in ctx) ctx.fontKerning = "none";
  for (const item of view.items) paintChartItem(ctx, view, item);
  ctx.restore();
}

/// Paints an area [x, y, w, h] of the view anew as painted whole: its background, then the items
/// that reach into it, given as [item, first point, end point] (a polyline only by its segments there).
function paintChartArea(ctx, view, area, items) {
  ctx.save();
  ctx.beginPath();
  ctx.rect(area[0], area[1], area[2], area[3]);
  ctx.clip();
  ctx.fillStyle = "#ffffff";
  ctx.fillRect(area[0], area[1], area[2], area[3]);
  ctx.lineCap = "butt";
  ctx.lineJoin = "round";
  if ("fontKerning" in ctx) ctx.fontKerning = "none";
  for (const [n, from, to] of items) {
    const item = view.items[n];
    if (item[0] === chartKinds.polyline) paintChartItem(ctx, view, item, from, to);
    else paintChartItem(ctx, view, item);
  }
  ctx.restore();
}

/// What of the chart the core found changed (zvChartPlan): areas, each with the items to paint.
function chartPlanOf(core) {
  const plan = new Uint32Array(core.HEAPU8.buffer, core._zvChartPlan(), core._zvChartPlanLength());
  const areas = [];
  for (let k = 0; k < plan.length;) {
    const area = [plan[k], plan[k + 1], plan[k + 2], plan[k + 3]], n = plan[k + 4], items = [];
    k += 5;
    for (let i = 0; i < n; ++i, k += 3) items.push([plan[k], plan[k + 1], plan[k + 2]]);
    areas.push({ area, items });
  }
  return areas;
}

/// A letter key without Ctrl, Alt or Meta (either case), taken before the demo's keys wherever
/// the focus is (but in a text field): it never reaches the model.
/// A view the core drew last (slot 0 the chart, 1 the legend), read from its memory as typed
/// arrays: items as paintChartView takes them.
function chartViewOf(core, slot = 0) {
  const n = core._zvViewItemCount(slot);
  const f = new Float32Array(core.HEAPU8.buffer, core._zvViewItems(slot), n * 13);
  const texts = JSON.parse(core.UTF8ToString(core._zvViewTexts(slot)));
  const items = new Array(n);
  let t = 0;
  for (let i = 0; i < n; ++i) {
    const o = i * 13;
    items[i] = [f[o], f[o + 1], f[o + 2], f[o + 3], f[o + 4] !== 0, f[o + 5], f[o + 6], f[o + 7], f[o + 8], f[o + 9],
      f[o + 10], f[o + 11], f[o] === chartKinds.text ? texts[t++] : "", f[o + 12]];
  }
  const points = new Float32Array(core.HEAPU8.buffer, core._zvViewPoints(slot), core._zvViewPointCount(slot));
  return { w: core._zvViewWidth(slot), h: core._zvViewHeight(slot), items, points };
}

/// Sets up the chart's panel in `panel` with its toggle button; `actions.seek(ms)` goes to a
/// moment as the slider does, `actions.layout()` gives the scene its new room. Answers the panel's
/// controller: update() after every input and frame, show(on), shown().
function setUpChart(core, panel, toggle, actions) {
  const header = document.createElement("div");
  header.className = "zv-chart-header";
  const button = (text, title) => {
    const b = document.createElement("button");
    b.type = "button";
    b.textContent = text;
    if (title) b.title = title;
    header.appendChild(b);
    return b;
  };
  const scaleButton = button(tr("Log-Skala"), tr("Werte logarithmisch (1, 10, 100, …) statt linear auftragen"));
  scaleButton.setAttribute("aria-pressed", "false");
  const saveSvg = button(tr("Verlauf speichern"), tr("Den Verlauf als SVG-Bild speichern"));
  const savePng = button(tr("PNG"), tr("Den Verlauf als PNG-Bild speichern"));
  const close = button("×", tr("Verlauf ausblenden (G)"));
  close.setAttribute("aria-label", tr("Verlauf ausblenden"));
  close.classList.add("zv-chart-close");
  // Where the room is lower than the four plots need (a phone), the chart scrolls in it.
  const scroller = document.createElement("div");
  scroller.className = "zv-chart-scroll";
  const canvas = document.createElement("canvas");
  canvas.className = "zv-chart-canvas";
  scroller.appendChild(canvas);
  canvas.setAttribute("role", "img");
  canvas.setAttribute("aria-label", tr("Verlauf: beide Ansätze über die Fahrzeit"));
  // The series as a table, for a screen reader: a row every 10 s of drive time.
  const table = document.createElement("table");
  table.className = "visually-hidden";
  table.id = "chart-table";
  panel.append(header, scroller, table);
  let tableText = "";
  function followTable() {
    const text = core.UTF8ToString(core._zvChartTable());
    if (text === tableText) return;
    tableText = text;
    const t = JSON.parse(text);
    const caption = document.createElement("caption");
    caption.textContent = t.caption;
    const head = document.createElement("tr");
    for (const h of t.header) {
      const th = document.createElement("th");
      th.scope = "col";
      th.textContent = h;
      head.appendChild(th);
    }
    const rows = t.rows.map((r) => {
      const tr = document.createElement("tr");
      r.forEach((cell, i) => {
        const td = document.createElement(i === 0 ? "th" : "td");
        if (i === 0) td.scope = "row";
        td.textContent = cell;
        tr.appendChild(td);
      });
      return tr;
    });
    const thead = document.createElement("thead"), tbody = document.createElement("tbody");
    thead.appendChild(head);
    tbody.append(...rows);
    table.replaceChildren(caption, thead, tbody);
  }

  let log = false;
  // The cursor on a layer of its own over the canvas, moved by the compositor: the canvas keeps
  // the picture under it, and only what changed there is painted anew and sent to the screen.
  const cursorLayer = document.createElement("canvas");
  cursorLayer.className = "zv-chart-cursor";
  cursorLayer.setAttribute("aria-hidden", "true");
  cursorLayer.hidden = true;
  scroller.appendChild(cursorLayer);
  const cursor = { shape: "", at: "", item: null };
  let lastCost = 0;  // ms the last redraw took, from the core's drawing to the painted canvas
  let seekPending = null, seekFrame = 0, held = null, readingFrame = 0;

  function shown() { return !panel.hidden; }

  /// The cursor's layer: its line painted once for each length and width, in a box of whole device
  /// pixels round it (so that it is painted as it is in the chart painted whole), placed there.
  function placeCursor(item, ratio) {
    cursorLayer.hidden = !item;
    if (!item) return;
    const [, , , , , x, y, x2, y2, width] = item;
    const left = Math.floor(Math.min(x, x2) - width / 2) - 1, top = Math.floor(Math.min(y, y2) - width / 2) - 1;
    const w = Math.ceil(Math.max(x, x2) + width / 2) + 1 - left, h = Math.ceil(Math.max(y, y2) + width / 2) + 1 - top;
    const local = [...item];
    [local[5], local[6], local[7], local[8]] = [x - left, y - top, x2 - left, y2 - top];
    const shape = `${local.join()},${w},${h},${ratio}`;
    if (shape !== cursor.shape) {
      cursor.shape = shape;
      cursor.item = local;
      // Handed over as a finished bitmap, as the car is: never handed to the compositor again.
      const off = new OffscreenCanvas(w, h);
      paintChartView(off.getContext("2d"), { w, h, items: [local], points: [] }, false);
      cursorLayer.width = w;
      cursorLayer.height = h;
      cursorLayer.getContext("bitmaprenderer").transferFromImageBitmap(off.transferToImageBitmap());
      Object.assign(cursorLayer.style, { width: `${w / ratio}px`, height: `${h / ratio}px` });
    }
    const at = `${left},${top},${ratio}`;
    if (at !== cursor.at) [cursor.at, cursorLayer.style.transform] = [at, `translate(${left / ratio}px, ${top / ratio}px)`];
  }

  function update() {
    if (!shown()) return;
    const w = scroller.clientWidth, ratio = window.devicePixelRatio || 1;
    if (w <= 0 || scroller.clientHeight <= 0) return;
    const h = Math.max(scroller.clientHeight, Math.ceil(core._zvChartNeededHeight(w)));
    if (canvas.style.height !== `${h}px`) canvas.style.height = `${h}px`;
    const started = performance.now();
    const changed = core._zvChartFollow(w, h, ratio, log ? 1 : 0);
    // A replay's whole series is read a frame's share at a time, whether the drive moves or not.
    if (core._zvChartReading() && !readingFrame) readingFrame = requestAnimationFrame(() => { readingFrame = 0; update(); });
    if (!changed) return;
    const view = chartViewOf(core);
    const hasCursor = core._zvViewHasCursor(0) !== 0;
    const under = hasCursor ? view.items.length - 1 : view.items.length;
    // The canvas holds the picture but its cursor. While the drive plays only what changed is
    // painted anew; where only the cursor moved, nothing.
    const whole = core._zvChartWhole() !== 0 || canvas.width !== view.w || canvas.height !== view.h;
    // Opaque: the compositor neither blends it nor draws the panel under it.
    const ctx = canvas.getContext("2d", { alpha: false });
    if (whole) {
      canvas.width = view.w;
      canvas.height = view.h;
      paintChartView(ctx, { ...view, items: view.items.slice(0, under) });
    } else if (changed === 2) {
      for (const { area, items } of chartPlanOf(core)) paintChartArea(ctx, view, area, items);
    }
    if (changed === 2) followTable();
    placeCursor(hasCursor ? view.items[under] : null, ratio);
    lastCost = performance.now() - started;
  }

  function show(on) {
    if (on === shown()) return;
    if (on && actions.beforeShow) actions.beforeShow();
    panel.hidden = !on;
    toggle.setAttribute("aria-pressed", String(on));
    actions.layout();
    update();
  }

  // A click, a drag or a tap: one seek an animation frame, as the slider's drag.
  const momentAt = (e) => core._zvChartMoment(e.clientX - canvas.getBoundingClientRect().left);
  const flush = () => {
    seekFrame = 0;
    if (seekPending === null) return;
    const ms = seekPending;
    seekPending = null;
    actions.seek(ms);
  };
  canvas.addEventListener("pointerdown", (e) => {
    if (e.button !== 0) return;
    e.preventDefault();
    held = e.pointerId;
    canvas.setPointerCapture?.(e.pointerId);
    seekPending = momentAt(e);
    flush();
  });
  canvas.addEventListener("pointermove", (e) => {
    if (e.pointerId !== held) return;
    seekPending = momentAt(e);
    if (!seekFrame) seekFrame = requestAnimationFrame(flush);
  });
  for (const ending of ["pointerup", "pointercancel", "lostpointercapture"]) {
    canvas.addEventListener(ending, (e) => {
      if (e.pointerId !== held) return;
      held = null;
      if (seekFrame) cancelAnimationFrame(seekFrame);
      flush();
    });
  }

  scaleButton.addEventListener("click", () => {
    log = !log;
    scaleButton.setAttribute("aria-pressed", String(log));
    update();
  });
  const download = (blob, name) => {
    const a = document.createElement("a");
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  };
  saveSvg.addEventListener("click", () => {
    const svg = core.UTF8ToString(core._zvChartSvg(log ? 1 : 0));
    download(new Blob([svg], { type: "image/svg+xml" }), tr("zelvora-verlauf.svg"));
  });
  savePng.addEventListener("click", () => {
    const view = JSON.parse(core.UTF8ToString(core._zvChartSavedJson(log ? 1 : 0, 1)));
    const picture = document.createElement("canvas");
    picture.width = view.w;
    picture.height = view.h;
    paintChartView(picture.getContext("2d"), view);
    picture.toBlob((blob) => { if (blob) download(blob, tr("zelvora-verlauf.png")); }, "image/png");
  });
  close.addEventListener("click", () => show(false));
  toggle.addEventListener("click", () => show(!shown()));
  // G anywhere, as T shows the time bar: never a key of the demo.
  new ResizeObserver(() => update()).observe(scroller);

  /// How many device pixels of the chart on the screen (the canvas, and the cursor's layer where
  /// the page's layout puts it) differ from the last drawing painted whole, by how much at most (of
  /// 255, in any channel), and of how many.
  function differingFromWhole() {
    const view = chartViewOf(core), whole = document.createElement("canvas"), shownNow = document.createElement("canvas");
    [whole.width, whole.height, shownNow.width, shownNow.height] = [view.w, view.h, view.w, view.h];
    const ctx = whole.getContext("2d"), onScreen = shownNow.getContext("2d");
    paintChartView(ctx, view);
    onScreen.drawImage(canvas, 0, 0);
    if (!cursorLayer.hidden && cursor.item) {
      const ratio = window.devicePixelRatio || 1, a = cursorLayer.getBoundingClientRect(), c = canvas.getBoundingClientRect();
      onScreen.translate(Math.round((a.left - c.left) * ratio), Math.round((a.top - c.top) * ratio));
      paintChartView(onScreen, { w: view.w, h: view.h, items: [cursor.item], points: [] }, false);
    }
    const a = ctx.getImageData(0, 0, view.w, view.h).data, b = onScreen.getImageData(0, 0, view.w, view.h).data;
    let differing = 0, most = 0;
    for (let i = 0; i < a.length; i += 4) {
      const d = Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2]));
      if (d) ++differing;
      most = Math.max(most, d);
    }
    return { differing, most, pixels: a.length / 4 };
  }
  return { update, show, shown, svg: () => core.UTF8ToString(core._zvChartSvg(log ? 1 : 0)), lastCost: () => lastCost, differingFromWhole };
}

if (typeof module === "object" && module.exports) module.exports = { paintChartView, paintChartArea };

// SPDX-License-Identifier: MIT
// The legend and the explanation beside or below the scene ("Erklärung"), in the chart's room and
// never over the scene: the core draws each symbol as the scene shows it and the two approaches in
// German (zvLegendDraw); this only paints it, scrolled where the room is short: the words as a
// chart's drawing data, the symbols (the scene's own commands for a node, the car, a cell, the
// map's paths) by the scene's painter. E and the toolbar's
// Erklärung show and close it; it shows in place of the chart. It shows by itself once, on the
// first visit (remembered in the page's local storage; ?no-explanation keeps it closed).
"use strict";

const explanationSeenKey = "zelvora-explanation-seen";

function setUpLegend(core, panel, toggle, actions) {
  const header = document.createElement("div");
  header.className = "zv-chart-header";
  const title = document.createElement("strong");
  title.textContent = tr("Erklärung");
  const close = document.createElement("button");
  close.type = "button";
  close.textContent = "×";
  close.title = tr("Erklärung schließen (E)");
  close.setAttribute("aria-label", tr("Erklärung schließen"));
  close.className = "zv-chart-close";
  header.append(title, close);
  const scroller = document.createElement("div");
  scroller.className = "zv-legend-scroll";
  // A drawing for each language, kept: a switch of language shows the other one, drawn already
  // where it was shown before at that width, ratio and scale.
  const canvases = [0, 1].map((language) => {
    const c = document.createElement("canvas");
    c.setAttribute("aria-hidden", "true");
    c.hidden = language !== core._zvLanguage();
    return c;
  });
  const drawn = ["", ""], texts = ["", ""];
  // The same words for a screen reader, as text.
  const words = document.createElement("div");
  words.className = "visually-hidden";
  // By touch: the on-screen controls as they look, each with what it does.
  const controls = document.createElement("section");
  controls.className = "zv-legend-controls";
  controls.setAttribute("aria-label", tr("Das Bedienfeld"));
  scroller.append(controls, ...canvases, words);
  panel.append(header, scroller);
  const meanings = {
    "pad-start": tr("startet und hält an (wie die Leertaste)"),
    "pad-up": tr("fährt vorwärts, solange der Finger liegt"),
    "pad-down": tr("fährt rückwärts"),
    "pad-left": tr("lenkt 30° nach links"),
    "pad-right": tr("lenkt 30° nach rechts"),
    "pad-reveal": tr("zeigt die Zellen (wie ein Klick auf das graue Band), danach blendet es sie aus und wieder ein"),
    "pad-reset": tr("setzt das Auto an den Anfang (wie die rechte Maustaste)"),
    "pad-end": tr("beendet die Demo; „Neu starten“ beginnt sie neu"),
  };
  function followControls() {
    const pad = document.getElementById("controls");
    const show = pad && !pad.hidden;
    controls.hidden = !show;
    if (!show || controls.childElementCount) return;
    const title = document.createElement("h3");
    title.textContent = tr("Das Bedienfeld");
    const list = document.createElement("dl");
    for (const [id, what] of Object.entries(meanings)) {
      const original = document.getElementById(id);
      if (!original) continue;
      // The button as it looks, but no button: it does nothing here.
      const look = original.cloneNode(true);
      look.removeAttribute("id");
      look.disabled = true;
      look.tabIndex = -1;
      look.setAttribute("aria-hidden", "true");
      const term = document.createElement("dt");
      term.appendChild(look);
      const name = document.createElement("span");
      name.className = "visually-hidden";
      name.textContent = original.getAttribute("aria-label") || original.textContent;
      term.appendChild(name);
      const meaning = document.createElement("dd");
      meaning.textContent = what;
      list.append(term, meaning);
    }
    controls.append(title, list);
  }
  let wordsDue = null;  ///< the words for a screen reader still to be written after the frame

  function shown() { return !panel.hidden; }
  /// `wordsAfterFrame`: the words for a screen reader follow in a task after the frame (a switch of
  /// language): laid out, their one long line costs the switch's frame as much as the drawing.
  function update(wordsAfterFrame = false) {
    if (!shown()) return;
    followControls();
    const w = scroller.clientWidth, ratio = window.devicePixelRatio || 1, scale = core._zvFieldScale();
    const key = `${w} ${ratio} ${scale}`, language = core._zvLanguage(), canvas = canvases[language];
    if (w <= 0) return;
    canvases.forEach((c, l) => { if (c.hidden !== (l !== language)) c.hidden = l !== language; });
    if (key !== drawn[language]) {
      drawn[language] = key;
      texts[language] = draw(canvas, w, ratio, scale);
    }
    const text = texts[language];
    if (!wordsAfterFrame) {
      wordsDue = null;
      writeText(words, text);
      return;
    }
    const due = wordsDue !== null;
    wordsDue = text;
    if (due) return;
    const write = () => {
      if (wordsDue !== null) writeText(words, wordsDue);
      wordsDue = null;
    };
    // After the frame; a page the browser shows no frames of (a tab behind) a little later.
    requestAnimationFrame(() => setTimeout(write, 0));
    setTimeout(write, 250);
  }
  /// Draws the explanation in the language shown on `canvas`; answers its words.
  function draw(canvas, w, ratio, scale) {
    core._zvLegendDraw(w, ratio, scale);
    const view = chartViewOf(core, 1);
    const context = canvas.getContext("2d");
    // Of the same size (a switch of language, mostly), cleared as a new size would clear it, but
    // without a new drawing surface and without a change of the page that the browser lays out.
    if (canvas.width !== view.w || canvas.height !== view.h || !context.reset) {
      canvas.width = view.w;
      canvas.height = view.h;
    } else context.reset();
    const width = `${view.w / ratio}px`, height = `${view.h / ratio}px`;
    if (canvas.style.width !== width) canvas.style.width = width;
    if (canvas.style.height !== height) canvas.style.height = height;
    paintChartView(context, view);
    paintLegendSymbols(core, context, actions.pictures);
    return view.items.filter((i) => i[0] === chartKinds.text).map((i) => i[12]).join(" ");
  }
  function show(on) {
    if (on === shown()) return;
    if (on) actions.beforeShow();
    panel.hidden = !on;
    toggle.setAttribute("aria-pressed", String(on));
    actions.layout();
    update();
    if (on) scroller.scrollTop = 0;
  }
  /// The first visit shows it once; a page whose storage is refused cannot tell and shows it.
  function showOnFirstStart() {
    if (new URLSearchParams(location.search).has("no-explanation")) return;
    try {
      if (localStorage.getItem(explanationSeenKey)) return;
      localStorage.setItem(explanationSeenKey, "1");
    } catch { /* storage refused: every visit is a first one */ }
    show(true);
  }
  close.addEventListener("click", () => show(false));
  toggle.addEventListener("click", () => show(!shown()));
  new ResizeObserver(() => update()).observe(scroller);
  return { update, show, shown, showOnFirstStart };
}

/// The legend's symbols as the scene's painter runs the scene's own commands, read from the core's
/// memory in the list's layout (zvLegendSymbols). The car is the scene's picture at its box's
/// device size, as its layer is handed over (car_layer.js), here painted in place.
function paintLegendSymbols(core, context, pictures) {
  const at = core._zvLegendSymbols(), buffer = core.HEAPU8.buffer, U = new Uint32Array(buffer), h = at >> 2;
  const runner = Object.assign(Object.create(ScenePainter.prototype), {
    u8: core.HEAPU8, u32: U, i32: new Int32Array(buffer), f64: new Float64Array(buffer),
    cmds: U[h + ListField.commands], lays: U[h + ListField.layers], strs: U[h + ListField.strings], pictures,
    decoder: new TextDecoder(), logo: document.createElement("canvas"), kept: {},
  });
  runner.run(context, LayerId.scene, [0, 0, context.canvas.width, context.canvas.height]);
  const { first, count } = runner.layer(LayerId.scene), F = runner.f64;
  for (let i = first; i < first + count; ++i) {
    const u = (runner.cmds + commandBytes * i) >> 2, f = u >> 1;
    if (U[u + CommandField.op] !== Op.picture || U[u + CommandField.ref] !== PictureId.car || !pictures.car) continue;
    context.drawImage(pictures.car, F[f + CommandField.x], F[f + CommandField.y], F[f + CommandField.w], F[f + CommandField.h]);
  }
}

/// "Zellen zeigen" on the on-screen controls: while the model's cells are hidden its press is the
/// pad's own (a click on the band, recorded); from then on it hides and shows them in the view
/// only, unrecorded, and its words say which. `repaint()` paints the scene anew.
function setUpCellsToggle(core, button, repaint) {
  function update() {
    const text = core.UTF8ToString(core._zvCellsWords());
    if (button.textContent !== text) button.textContent = text;
  }
  const press = (e) => {
    if (core._zvCellsPress() !== 0) return;  // the pad presses the band and the cells show
    e.stopImmediatePropagation();
    e.preventDefault();
    repaint();
    update();
  };
  // Before the pad's own listeners: a pointer's press, or a click from the keyboard.
  button.addEventListener("pointerdown", (e) => { if (e.button === 0) press(e); }, true);
  button.addEventListener("click", (e) => { if (e.detail === 0) press(e); }, true);
  // The language's texts set the German word anew: the right one after them.
  new MutationObserver(update).observe(document.documentElement, { attributes: true, attributeFilter: ["lang"] });
  update();
  return { update };
}


// SPDX-License-Identifier: MIT
// The legend and the explanation beside or below the scene ("Erklärung"), in the chart's room and
// never over the scene: the core draws each symbol as the scene shows it and the two approaches in
// German (zvLegendDraw); this only paints it, scrolled where the room is short. E and the toolbar's
// Erklärung show and close it; it shows in place of the chart.
"use strict";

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
  const canvas = document.createElement("canvas");
  canvas.setAttribute("aria-hidden", "true");
  // The same words for a screen reader, as text.
  const words = document.createElement("div");
  words.className = "visually-hidden";
  scroller.append(canvas, words);
  panel.append(header, scroller);
  let drawn = "";

  function shown() { return !panel.hidden; }
  function update() {
    if (!shown()) return;
    const w = scroller.clientWidth, ratio = window.devicePixelRatio || 1, scale = core._zvScale();
    const key = `${w} ${ratio} ${scale}`;
    if (w <= 0 || key === drawn) return;
    drawn = key;
    core._zvLegendDraw(w, ratio, scale);
    const view = chartViewOf(core, 1);
    canvas.width = view.w;
    canvas.height = view.h;
    canvas.style.width = `${view.w / ratio}px`;
    canvas.style.height = `${view.h / ratio}px`;
    paintChartView(canvas.getContext("2d"), view);
    const text = view.items.filter((i) => i[0] === chartKinds.text).map((i) => i[12]).join(" ");
    if (words.textContent !== text) words.textContent = text;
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
  close.addEventListener("click", () => show(false));
  toggle.addEventListener("click", () => show(!shown()));
  takeLetterKey("e", () => show(!shown()));
  new ResizeObserver(() => update()).observe(scroller);
  return { update, show, shown };
}

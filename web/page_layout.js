// SPDX-License-Identifier: MIT
// The page's size and the view scale, and the page's fonts as the core measures them: the stage's
// size goes to the view scale, the model takes the stage's size in twips (or what the design
// needs where a zoom makes it larger: then the stage scrolls).
"use strict";

/* exported setUpPageLayout */
function setUpPageLayout(page) {
  const stage = document.getElementById("stage");
  const zoomText = document.getElementById("zoom");
  let lastModelSize = null;

  // ---- the fonts, as the core asks for them --------------------------------------------------
  /// The page's own font families for the faces the design asks for.
  const fontFamilyOf = (face) => (face === "Arial" ? '"Zelvora Sans"' : '"Zelvora Serif"');
  /// Ascent plus descent as a fraction of the size, from the shipped fonts' tables: Liberation
  /// Sans 1854 + 434 of 2048 units, EB Garamond 12 Bold one em.
  const lineHeightOf = (face) => (face === "Arial" ? (1854 + 434) / 2048 : 1);
  const cssFont = (face, px, bold) => `${bold ? "bold " : ""}${px}px ${fontFamilyOf(face)}`;
  const measuring = document.createElement("canvas").getContext("2d");
  const fontHooks = {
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
  };

  // ---- the page's size and the view scale ---------------------------------------------------
  function layout() {
    const core = page.core;
    const w = stage.offsetWidth, h = stage.offsetHeight;
    core._zvViewSize(w, h);
    const scale = core._zvScale();
    const size = modelSize();
    // Where the core shows the field and the panel apart (a phone), what they span.
    const apart = core._zvPlacedApart() !== 0;
    const cssWidth = apart ? core._zvPlacedWidth() : size.width / 15 * scale;
    const cssHeight = apart ? core._zvPlacedHeight() : size.height / 15 * scale;
    stage.classList.toggle("scrolls", cssWidth > w + 0.5 || cssHeight > h + 0.5);
    page.painter.setGeometry(Math.max(w, cssWidth), Math.max(h, cssHeight), window.devicePixelRatio || 1);
    const zoom = core._zvZoomPercent();
    const zoomLabel = zoom >= 0 ? fill(tr("Zoom %1"), percentText(zoom)) : "";
    if (zoomText.textContent !== zoomLabel) zoomText.textContent = zoomLabel;
    if (!lastModelSize || lastModelSize.width !== size.width || lastModelSize.height !== size.height) {
      lastModelSize = size;
      page.input((t) => core._zvResize(t, size.width, size.height));
    }
    page.forgetSurface();
    page.paintPending(true);
  }

  /// The model takes its size anew at the next layout.
  function forgetModelSize() { lastModelSize = null; }

  /// The page's size as the model sees it, in twips, under the view scale: at least the design's.
  function modelSize() {
    const core = page.core;
    return { width: Math.max(core._zvModelWidth(), core._zvContentWidth()),
      height: Math.max(core._zvModelHeight(), core._zvContentHeight()) };
  }

  // The device-pixel ratio changes when the window moves to another screen or the browser zooms.
  function watchRatio() {
    const query = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener("change", () => { if (page.ready) layout(); watchRatio(); }, { once: true });
  }

  window.addEventListener("resize", () => { if (page.ready) layout(); });
  // The stage also changes without the window: the toolbar wraps anew once its font has come,
  // the controls show or hide. Where the parts show apart (or will), the field fits what is left;
  // joined, the scene keeps its scale and the model its size, as a replay's progress bar comes
  // and goes.
  let observed = null;
  new ResizeObserver(() => {
    const w = stage.offsetWidth, h = stage.offsetHeight, now = `${w} ${h}`;
    if (observed !== null && observed !== now && page.ready &&
        (page.core._zvPlacedApart() !== 0 || page.core._zvPlacedApartAt(w, h) !== 0)) layout();
    observed = now;
  }).observe(stage);

  Object.assign(page, { fontHooks, layout, modelSize, forgetModelSize, watchRatio });
}

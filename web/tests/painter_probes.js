// SPDX-License-Identifier: MIT
// What the page's tests read of its painter, loaded into the page by the tests only (the site
// does not ship it): how far a repaint of the changed rectangles is from the whole list painted
// anew (now, or after each paint from now on), the text runs' boxes, and the map's pixels.
"use strict";

(() => {
  const painter = zelvora.painter();

  /// How many device pixels of the canvas differ from the whole list painted anew.
  zelvora.repaintDiffers = () => {
    const { width: w, height: h } = painter.canvas, whole = new OffscreenCanvas(w, h), c = whole.getContext("2d", { alpha: false });
    painter.run(c, LayerId.scene, [0, 0, w, h]);
    painter.run(c, LayerId.map, [0, 0, w, h]);
    const a = painter.ctx.getImageData(0, 0, w, h).data, b = c.getImageData(0, 0, w, h).data;
    let n = 0;
    for (let i = 0; i < a.length; i += 4) if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++n;
    return n;
  };

  /// From now on, after each paint, how far the canvas is from the whole list painted anew:
  /// `zelvora.paintCheck` counts the paints and lists the differing pixels of those that differ.
  zelvora.checkEachPaint = () => {
    const paint = painter.paint.bind(painter), seen = (zelvora.paintCheck = { paints: 0, differing: [] });
    painter.paint = (core, all) => {
      paint(core, all);
      ++seen.paints;
      const n = zelvora.repaintDiffers();
      if (n) seen.differing.push(n);
    };
  };

  /// Each text run's box in device pixels.
  zelvora.textBoxes = () => {
    const { first, count } = painter.layer(LayerId.scene), out = [], F = painter.f64;
    for (let i = first; i < first + count; ++i) {
      const u = (painter.cmds + commandBytes * i) >> 2, f = u >> 1, s = F[f + CommandField.scale];
      if (painter.u32[u + CommandField.op] === Op.text)
        out.push([F[f + CommandField.x], F[f + CommandField.y], F[f + CommandField.w] * s, F[f + CommandField.h] * s]);
    }
    return out;
  };

  /// The map's device pixels: their size, a hash, and how many are dark blue.
  zelvora.mapPixels = () => {
    const m = painter.marks, d = m.getContext("2d", { alpha: false }).getImageData(0, 0, m.width, m.height).data;
    let hash = 2166136261, dark = 0;
    for (let i = 0; i < d.length; ++i) hash = Math.imul(hash ^ d[i], 16777619) >>> 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] < 40 && d[i + 1] < 40 && Math.abs(d[i + 2] - 0x80) < 40) ++dark;
    return { width: m.width, height: m.height, hash, dark };
  };
})();

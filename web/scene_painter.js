// SPDX-License-Identifier: MIT
// Executes the scene's display list on the page's canvas, deciding nothing: every colour, edge,
// font and the paint order come from the list, read as typed arrays straight from the WebAssembly
// memory (draw/display_list.h) by the numbers the build writes from it (display_list.js). The
// field and the map's marks are kept in pictures of their own; the car is a layer of its own that
// the compositor moves between the model's steps (car_layer.js), so the script wakes only for them.
"use strict";

let faces = null;  // the page's face of each font role, by role, as the core names them
const colours = new Map();
function css(rgb) {
  let c = colours.get(rgb);
  if (!c) colours.set(rgb, (c = `#${rgb.toString(16).padStart(6, "0")}`));
  return c;
}
const fonts = new Map();
function font(role, px, flags) {
  const key = (role * 4096 + px) * 8 + flags;
  let f = fonts.get(key);
  if (!f) fonts.set(key, (f = `${flags & Flag.bold ? "bold " : ""}${px}px "${faces[role]}"`));
  return f;
}

class ScenePainter {
  /// `layers`: the field's clipping box holding the car's canvas; `pictures`: the car, the logo's
  /// SVG and its bitmap, as images.
  constructor(canvas, layers, pictures) {
    this.canvas = canvas;
    this.ctx = canvas.getContext("2d", { alpha: false });
    this.layers = layers;
    this.pictures = pictures;
    this.dpr = 1;
    this.field = document.createElement("canvas");
    this.marks = document.createElement("canvas");
    this.logo = document.createElement("canvas");
    this.decoder = new TextDecoder();
    this.car = new CarLayer(layers, pictures.car);
  }

  /// The view's size in CSS pixels; the canvas takes the device size the core's list gives it.
  setGeometry(widthCss, heightCss, dpr) {
    [this.dpr, this.cssWidth, this.cssHeight] = [dpr, widthCss, heightCss];
    this.canvas.style.width = `${widthCss}px`;
    this.canvas.style.height = `${heightCss}px`;
  }

  /// Takes the core's list for the page's view and paints what changed, or everything.
  paint(core, all) {
    const at = core._zvDraw(this.dpr, this.cssWidth, this.cssHeight);
    faces ??= JSON.parse(core.UTF8ToString(core._zvFontFaces()));
    if (this.buffer !== core.HEAPU8.buffer) {
      this.buffer = core.HEAPU8.buffer;
      [this.u8, this.u32, this.i32, this.f64] = [core.HEAPU8, new Uint32Array(this.buffer), new Int32Array(this.buffer), new Float64Array(this.buffer)];
    }
    const U = this.u32, h = at >> 2, [width, height] = [this.i32[h + 10], this.i32[h + 11]];
    [this.cmds, this.lays, this.strs, this.mks] = [U[h], U[h + 2], U[h + 4], U[h + 6]];
    // A canvas given another size starts blank.
    if (this.canvas.width !== width || this.canvas.height !== height) [this.canvas.width, this.canvas.height, all] = [width, height, true];
    this.keep(LayerId.field, this.field);
    this.keep(LayerId.mapMarks, this.marks);
    const car = this.layer(LayerId.car), k = (i) => (this.cmds + commandBytes * (car.first + i) + 32) >> 3;
    this.car.place(this.f64.subarray(k(0), k(0) + 4), this.f64.subarray(k(1), k(1) + 4), this.dpr,
      U[h + 12] !== 0, this.f64[(at + 64) >> 3], this.f64[(at + 72) >> 3]);
    // The areas that changed, many small ones already merged by the core; the car's own are left
    // to its layer.
    const areas = [];
    if (all) areas.push([0, 0, width, height]);
    else for (let i = 0, q = U[h + 8] >> 2; i < U[h + 9]; ++i, q += changedBytes / 4) if (this.i32[q + 4] !== LayerId.car) areas.push(this.i32.subarray(q, q + 4));
    const c = this.ctx;
    for (const a of areas) {
      c.save();
      c.beginPath();
      c.rect(a[0], a[1], a[2], a[3]);
      c.clip();
      // The layers painted in the scene, in the list's order; the car's is its own on the compositor.
      for (let id = 0; id < U[h + 3]; ++id) if (id !== LayerId.car && this.layer(id).keptIn === 0) this.run(c, id, a);
      c.restore();
    }
  }

  layer(id) {
    const u = (this.lays + layerBytes * id) >> 2, f = (this.lays + layerBytes * id + 32) >> 3;
    return { first: this.u32[u + 1], count: this.u32[u + 2], revision: this.u32[u + 3], keptIn: this.u32[u + 4], resample: this.u32[u + 5], background: this.u32[u + 6],
      x: this.f64[f], y: this.f64[f + 1], w: this.f64[f + 2], h: this.f64[f + 3] };
  }

  /// The commands of a layer from `first`, those that reach into `area` (device pixels).
  run(c, id, area, base = this.cmds) {
    const { first, count } = this.layer(id), U = this.u32, F = this.f64;
    // What reaches no nearer to the area than the list says is left out; a line's box runs either way.
    const meets = (x, y, w, h, r) => Math.min(x, x + w) - r < area[0] + area[2] && area[0] < Math.max(x, x + w) + r &&
      Math.min(y, y + h) - r < area[1] + area[3] && area[1] < Math.max(y, y + h) + r;
    for (let i = first; i < first + count; ++i) {
      const u = (base + commandBytes * i) >> 2, f = (base + commandBytes * i + 32) >> 3;
      const op = U[u], flags = U[u + 1], x = F[f], y = F[f + 1], w = F[f + 2], h = F[f + 3], pen = F[f + 4], s = F[f + 5];
      const k = op === Op.text ? s : 1;
      if (op !== Op.pushClip && op !== Op.popClip && !meets(x, y, w * k, h * k, U[u + 7])) continue;
      if (op === Op.fillRect) {
        c.fillStyle = css(U[u + 2]);
        c.fillRect(x, y, w, h);
      } else if (op === Op.ellipse) {
        c.beginPath();
        c.ellipse(x + w / 2, y + h / 2, Math.max(0, w / 2), Math.max(0, h / 2), 0, 0, 2 * Math.PI);
        if (U[u + 2] !== noColour) {
          c.fillStyle = css(U[u + 2]);
          c.fill();
        }
        if (U[u + 3] !== noColour) {
          c.strokeStyle = css(U[u + 3]);
          c.lineWidth = pen;
          c.stroke();
        }
      } else if (op === Op.line) {
        [c.strokeStyle, c.lineWidth, c.lineCap] = [css(U[u + 3]), pen, "round"];
        c.beginPath();
        c.moveTo(x, y);
        c.lineTo(x + w, y + h);
        c.stroke();
      } else if (op === Op.text) {
        c.save();
        c.setTransform(s, 0, 0, s, x, y);
        c.font = font(U[u + 6], pen, flags);
        c.fontKerning = "none";
        c.letterSpacing = F[f + 6] ? `${F[f + 6]}px` : "0px";
        c.textAlign = flags & Flag.anchorRight ? "right" : "left";
        c.fillStyle = css(U[u + 3]);
        const at = this.strs + U[u + 4];
        c.fillText(this.decoder.decode(this.u8.subarray(at, at + U[u + 5])), flags & Flag.anchorRight ? w : 0, F[f + 7]);
        c.restore();
      } else if (op === Op.picture) this.picture(c, U[u + 4], x, y, w, h); else if (op === Op.pushClip) {
        c.save();
        c.beginPath();
        c.rect(x, y, w, h);
        c.clip();
      } else if (op === Op.popClip) c.restore();
    }
  }

  /// A picture at its device size, on the nearest device pixel.
  picture(c, id, x, y, w, h) {
    const pw = Math.round(w), ph = Math.round(h), p = this.pictures;
    if (id === PictureId.logoSvg && p.logo && (this.logo.width !== pw || this.logo.height !== ph)) {
      [this.logo.width, this.logo.height] = [pw, ph];
      this.logo.getContext("2d").drawImage(p.logo, 0, 0, pw, ph);
    }
    const shown = { [PictureId.logoBitmap]: p.logoBitmap, [PictureId.logoSvg]: p.logo && this.logo, [PictureId.fieldLayer]: this.field, [PictureId.mapMarks]: this.marks }[id];
    if (shown) c.drawImage(shown, Math.round(x), Math.round(y));
  }

  /// A layer kept in a picture of its own, up to date: painted anew where its revision or size
  /// changed (from the background the list names, or from the picture so far resampled where it
  /// says so); the map's marks, an append-only stream, also with what came since the last list.
  keep(id, canvas) {
    const m = this.layer(id), w = Math.round(m.w), h = Math.round(m.h), c = canvas.getContext("2d", { alpha: false });
    const anew = canvas.revision !== m.revision || canvas.width !== w || canvas.height !== h;
    if (anew) {
      const old = m.resample && canvas.width ? createImageBitmap(canvas) : null;
      [canvas.revision, canvas.width, canvas.height] = [m.revision, w, h];
      c.fillStyle = css(m.background);
      c.fillRect(0, 0, w, h);
      if (old) old.then((b) => c.drawImage(b, 0, 0, w, h));
    }
    if (id === LayerId.mapMarks) this.run(c, id, [0, 0, w, h], this.mks - commandBytes * m.first);
    else if (anew) this.run(c, id, [0, 0, w, h]);
  }
}

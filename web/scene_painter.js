// SPDX-License-Identifier: MIT
// Executes the scene's display list on the page's canvas, deciding nothing: every colour, edge,
// font and the paint order come from the list, read as typed arrays straight from the WebAssembly
// memory (draw/display_list.h) by the numbers and field offsets the build writes from it
// (display_list.js). The field and the map's marks are kept in pictures of their own; the car is a
// layer of its own that the compositor moves between the model's steps (car_layer.js), so the
// script wakes only for them.
"use strict";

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
  if (!f) fonts.set(key, (f = `${flags & Flag.bold ? "bold " : ""}${px}px "${roleFaces[role]}"`));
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
    Object.assign(this.canvas.style, { width: `${widthCss}px`, height: `${heightCss}px` });
  }

  /// Takes the core's list for the page's view and paints what changed, or everything.
  paint(core, all) {
    const at = core._zvDraw(this.dpr, this.cssWidth, this.cssHeight);
    if (this.buffer !== core.HEAPU8.buffer) {
      const b = (this.buffer = core.HEAPU8.buffer);
      [this.u8, this.u32, this.i32, this.f64] = [core.HEAPU8, new Uint32Array(b), new Int32Array(b), new Float64Array(b)];
    }
    const U = this.u32, F = this.f64, I = this.i32, h = at >> 2;
    const width = I[h + ListField.deviceWidth], height = I[h + ListField.deviceHeight];
    [this.cmds, this.lays, this.strs] = [U[h + ListField.commands], U[h + ListField.layers], U[h + ListField.strings]];
    this.mks = U[h + ListField.marks];
    // A canvas given another size starts blank.
    if (this.canvas.width !== width || this.canvas.height !== height) [this.canvas.width, this.canvas.height, all] = [width, height, true];
    this.keep(LayerId.field, this.field);
    this.keep(LayerId.mapMarks, this.marks);
    // The car layer's commands: the field's clip, then the car's picture; each box x, y, w, h in a row.
    const car = this.layer(LayerId.car), k = (i) => ((this.cmds + commandBytes * (car.first + i)) >> 3) + CommandField.x;
    this.car.place(F.subarray(k(0), k(0) + 4), F.subarray(k(1), k(1) + 4), this.dpr, U[h + ListField.glides] !== 0,
      F[(h >> 1) + ListField.glideX], F[(h >> 1) + ListField.glideY]);
    // The areas that changed, many small ones already merged by the core; the car's own are left
    // to its layer.
    const areas = [];
    if (all) areas.push([0, 0, width, height]);
    else for (let i = 0, q = U[h + ListField.changed] >> 2; i < U[h + ListField.changedCount]; ++i, q += changedBytes / 4)
      if (I[q + ChangedField.layer] !== LayerId.car) areas.push(I.subarray(q + ChangedField.x, q + ChangedField.x + 4));
    const c = this.ctx;
    for (const a of areas) {
      c.save();
      c.beginPath();
      c.rect(a[0], a[1], a[2], a[3]);
      c.clip();
      // The layers painted in the scene, in the list's order; the car's is its own on the compositor.
      for (let id = 0; id < U[h + ListField.layerCount]; ++id)
        if (id !== LayerId.car && this.layer(id).keptIn === 0) this.run(c, id, a);
      c.restore();
    }
  }

  layer(id) {
    const u = (this.lays + layerBytes * id) >> 2, U = this.u32, F = this.f64, f = u >> 1;
    return { first: U[u + LayerField.first], count: U[u + LayerField.count], revision: U[u + LayerField.revision],
      keptIn: U[u + LayerField.keptIn], resample: U[u + LayerField.resample], background: U[u + LayerField.background],
      w: F[f + LayerField.w], h: F[f + LayerField.h] };
  }

  /// The commands of a layer from `first`, those that reach into `area` (device pixels).
  run(c, id, area, base = this.cmds) {
    const { first, count } = this.layer(id), U = this.u32, F = this.f64;
    // What reaches no nearer to the area than the list says is left out; a line's box runs either way.
    const meets = (x, y, w, h, r) => Math.min(x, x + w) - r < area[0] + area[2] && area[0] < Math.max(x, x + w) + r &&
      Math.min(y, y + h) - r < area[1] + area[3] && area[1] < Math.max(y, y + h) + r;
    for (let i = first; i < first + count; ++i) {
      const u = (base + commandBytes * i) >> 2, f = u >> 1, op = U[u + CommandField.op], flags = U[u + CommandField.flags];
      const x = F[f + CommandField.x], y = F[f + CommandField.y], w = F[f + CommandField.w], h = F[f + CommandField.h];
      const pen = F[f + CommandField.pen], s = F[f + CommandField.scale], k = op === Op.text ? s : 1;
      if (op !== Op.pushClip && op !== Op.popClip && !meets(x, y, w * k, h * k, U[u + CommandField.reach])) continue;
      if (op === Op.fillRect) {
        c.fillStyle = css(U[u + CommandField.fill]);
        c.fillRect(x, y, w, h);
      } else if (op === Op.ellipse) {
        c.beginPath();
        c.ellipse(x + w / 2, y + h / 2, Math.max(0, w / 2), Math.max(0, h / 2), 0, 0, 2 * Math.PI);
        if (U[u + CommandField.fill] !== noColour) {
          c.fillStyle = css(U[u + CommandField.fill]);
          c.fill();
        }
        if (U[u + CommandField.line] !== noColour) {
          c.strokeStyle = css(U[u + CommandField.line]);
          c.lineWidth = pen;
          c.stroke();
        }
      } else if (op === Op.line) {
        [c.strokeStyle, c.lineWidth, c.lineCap] = [css(U[u + CommandField.line]), pen, "round"];
        c.beginPath();
        c.moveTo(x, y);
        c.lineTo(x + w, y + h);
        c.stroke();
      } else if (op === Op.text) {
        c.setTransform(s, 0, 0, s, x, y);
        c.font = font(U[u + CommandField.role], pen, flags);
        c.fontKerning = "none";
        c.letterSpacing = `${F[f + CommandField.spacing]}px`;
        c.textAlign = flags & Flag.anchorRight ? "right" : "left";
        c.fillStyle = css(U[u + CommandField.line]);
        const at = this.strs + U[u + CommandField.ref];
        const text = this.decoder.decode(this.u8.subarray(at, at + U[u + CommandField.bytes]));
        c.fillText(text, flags & Flag.anchorRight ? w : 0, F[f + CommandField.ascent]);
        c.resetTransform();
      } else if (op === Op.picture) {
        this.picture(c, U[u + CommandField.ref], x, y, w, h);
      } else if (op === Op.pushClip) {
        c.save();
        c.beginPath();
        c.rect(x, y, w, h);
        c.clip();
      } else if (op === Op.popClip) c.restore();
    }
  }

  /// A picture held at its device size, where the list puts it (both whole device pixels).
  picture(c, id, x, y, w, h) {
    const p = this.pictures, shown = { [PictureId.logoBitmap]: p.logoBitmap, [PictureId.logoSvg]: p.logo && this.logo,
      [PictureId.fieldLayer]: this.field, [PictureId.mapMarks]: this.marks }[id];
    if (id === PictureId.logoSvg && p.logo && (this.logo.width !== w || this.logo.height !== h)) {
      [this.logo.width, this.logo.height] = [w, h];
      this.logo.getContext("2d").drawImage(p.logo, 0, 0, w, h);
    }
    if (shown) c.drawImage(shown, x, y);
  }

  /// A layer kept in a picture of its own, up to date: painted anew where its revision or size
  /// changed (from the background the list names, or from the picture so far resampled where it
  /// says so); the map's marks, an append-only stream, also with what came since the last list.
  keep(id, canvas) {
    const m = this.layer(id), c = canvas.getContext("2d", { alpha: false });
    const anew = canvas.revision !== m.revision || canvas.width !== m.w || canvas.height !== m.h;
    if (anew) {
      const old = m.resample && canvas.width ? createImageBitmap(canvas) : null;
      [canvas.revision, canvas.width, canvas.height] = [m.revision, m.w, m.h];
      c.fillStyle = css(m.background);
      c.fillRect(0, 0, m.w, m.h);
      if (old) old.then((b) => c.drawImage(b, 0, 0, m.w, m.h));
    }
    if (id === LayerId.mapMarks) this.run(c, id, [0, 0, m.w, m.h], this.mks - commandBytes * m.first);
    else if (anew) this.run(c, id, [0, 0, m.w, m.h]);
  }
}

// SPDX-License-Identifier: MIT
// Paints the scene the core reports, back to front, as the desktop window paints it: the window,
// the band, the striped frame, the logo, the labels, then the field with its cells, nodes and car,
// and in front the overview map with its kept marks and the cell outlines over it.
// Units: the context is set up so that one unit is one logical pixel of the window (15 twips).
// The car and the map change every few frames; each has a small canvas of its own over the
// scene's, so that a move of the car is a move of its layer and the big canvas stays as it is.
// While the car runs the compositor moves its layer (glideCar), so the page's script and the
// browser's main thread wake only for the model's steps. The car and the map's front, which
// rarely change, are handed to their canvases as finished bitmaps, which cost a step nothing.
"use strict";

/// 0xBBGGRR as a CSS colour.
function cssColour(c) {
  return `rgb(${c & 0xff},${(c >> 8) & 0xff},${(c >> 16) & 0xff})`;
}

/// Rounds half away from zero, as the window's std::lround does.
function lround(x) { return x < 0 ? -Math.round(-x) : Math.round(x); }

/// A rectangle in twips as whole logical pixels, each edge rounded to the nearest pixel.
function toPixels(r) {
  const left = lround(r[0] / 15), top = lround(r[1] / 15);
  const right = lround((r[0] + r[2]) / 15), bottom = lround((r[1] + r[3]) / 15);
  return { x: left, y: top, w: right - left, h: bottom - top };
}

function intersects(a, b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

function intersection(a, b) {
  const x = Math.max(a.x, b.x), y = Math.max(a.y, b.y);
  const r = Math.min(a.x + a.w, b.x + b.w), bo = Math.min(a.y + a.h, b.y + b.h);
  return { x, y, w: Math.max(0, r - x), h: Math.max(0, bo - y) };
}

/// The page's own font families for the faces the design asks for.
function fontFamilyOf(face) {
  return face === "Arial" ? '"Zelvora Sans"' : '"Zelvora Serif"';
}

/// Ascent plus descent as a fraction of the size, from the shipped fonts' tables: Liberation Sans
/// 1854 + 434 of 2048 units, EB Garamond 12 Bold one em.
function lineHeightOf(face, bold) {
  return face === "Arial" ? (1854 + 434) / 2048 : 1;
}

function cssFont(face, px, bold) {
  return `${bold ? "bold " : ""}${px}px ${fontFamilyOf(face)}`;
}

const mapBorderColour = "rgb(128,128,128)";

/// Overlapping areas as one: the car's old and new boxes, the trail points of one frame.
function mergeAreas(areas) {
  const out = areas.map((a) => ({ ...a }));
  for (let merged = true; merged;) {
    merged = false;
    for (let i = 0; i < out.length && !merged; ++i)
      for (let j = i + 1; j < out.length; ++j) {
        const a = out[i], b = out[j];
        if (a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h) {
          const x = Math.min(a.x, b.x), y = Math.min(a.y, b.y);
          out[i] = { x, y, w: Math.max(a.x + a.w, b.x + b.w) - x, h: Math.max(a.y + a.h, b.y + b.h) - y };
          out.splice(j, 1);
          merged = true;
          break;
        }
      }
  }
  return out;
}

/// How far ahead the car's glide reaches; the page corrects it long before.
const glideMs = 4000;

/// A layer's offset in device pixels as a CSS transform.
function translateOf(at, dpr) { return `translate(${at.x / dpr}px, ${at.y / dpr}px)`; }

/// Shows a painted picture on a canvas as its bitmap; the picture is used up.
function showBitmap(canvas, off) {
  canvas.getContext("bitmaprenderer").transferFromImageBitmap(off.transferToImageBitmap());
}

/// How many pixels of RGBA data are within a small distance of a colour.
function countColour(d, r, g, b) {
  let n = 0;
  for (let i = 0; i < d.length; i += 4) if (Math.abs(d[i] - r) < 40 && Math.abs(d[i + 1] - g) < 40 && Math.abs(d[i + 2] - b) < 40) ++n;
  return n;
}

class ScenePainter {
  /// `layers`: the field's clipping box holding the car's canvas, the map's canvas (the kept
  /// marks, at device resolution) and the canvas over the map with its border and cell outlines.
  constructor(canvas, layers, pictures) {
    this.canvas = canvas;
    this.back = canvas;  // the scene is painted where it shows: it changes a few times a second
    this.ctx = canvas.getContext("2d", { alpha: false });
    this.layers = layers;       // { fieldClip, car, map, mapFront }
    this.pictures = pictures;   // { car: HTMLImageElement, logo: HTMLImageElement }
    this.scale = 1;             // CSS pixels per logical pixel of the window
    this.dpr = 1;
    this.map = layers.map;
    this.mapBack = layers.map;  // the map's marks, kept where they show
    this.mapSize = null;
    this.carPlaced = null;
    this.frontPainted = null;
    this.ascents = new Map();
    this.clearMap();
  }

  /// A box of logical pixels on whole device pixels, in CSS pixels, for a layer's element.
  place(element, box) {
    const u = this.unit, d = this.dpr;
    const x = Math.round(box.x * u), y = Math.round(box.y * u);
    const w = Math.round((box.x + box.w) * u) - x, h = Math.round((box.y + box.h) * u) - y;
    element.style.left = `${x / d}px`;
    element.style.top = `${y / d}px`;
    element.style.width = `${w / d}px`;
    element.style.height = `${h / d}px`;
    return { x, y, w, h };
  }

  /// Moves the car's layer where the car is and sizes the map's layers; cheap when nothing moved.
  placeLayers(scene) {
    const field = this.px(scene.field.rect);
    const fieldKey = `${field.x},${field.y},${field.w},${field.h},${this.unit}`;
    if (this.fieldPlaced !== fieldKey) {
      this.fieldPlaced = fieldKey;
      this.fieldDevice = this.place(this.layers.fieldClip, field);
      this.carPlaced = null;
    }
    const car = this.px(scene.car);
    const u = this.unit;
    const cx = Math.round((field.x + car.x) * u), cy = Math.round((field.y + car.y) * u);
    const cw = Math.max(1, Math.round(car.w * u)), ch = Math.max(1, Math.round(car.h * u));
    const carKey = `${cx},${cy},${cw},${ch}`;
    const element = this.layers.car;
    if (this.carDrawn !== `${cw}x${ch}`) {
      const off = new OffscreenCanvas(cw, ch);
      if (this.pictures.car) off.getContext("2d").drawImage(this.pictures.car, 0, 0, cw, ch);
      showBitmap(element, off);
      this.carDrawn = `${cw}x${ch}`;
      element.style.width = `${cw / this.dpr}px`;
      element.style.height = `${ch / this.dpr}px`;
    }
    // In the field's clipping box, whose origin is the field's device pixel.
    const at = { x: cx - this.fieldDevice.x, y: cy - this.fieldDevice.y };
    if (scene.carTimer && !scene.closed && scene.carInterval > 0) {
      this.glideCar(element, at, scene);
      this.carPlaced = null;
    } else {
      this.stopGlide();
      if (this.carPlaced !== carKey) {
        this.carPlaced = carKey;
        // Only a move of the layer, no layout.
        element.style.transform = translateOf(at, this.dpr);
      }
    }
    this.followMap(scene);
    this.paintMapFront(scene);
  }

  /// While the car's timer runs the car goes straight on, a step of the vehicle tick at each
  /// tick: the compositor moves its layer along that line, and the page only corrects it where
  /// the car has strayed from it by more than a device pixel (a turn, a stall), so that no frame
  /// needs the page's script.
  glideCar(element, at, scene) {
    const perMs = (this.unit / 15) / scene.carInterval;
    const v = { x: scene.carStep[0] * perMs, y: scene.carStep[1] * perMs };
    const key = `${v.x},${v.y},${this.unit}`;
    const now = performance.now();
    const g = this.glide;
    if (g && g.key === key) {
      const t = now - g.start;
      if (t < glideMs && Math.abs(g.from.x + v.x * t - at.x) <= 1.5 && Math.abs(g.from.y + v.y * t - at.y) <= 1.5) return;
    }
    if (this.glide) this.glide.animation.cancel();
    const to = { x: at.x + v.x * glideMs, y: at.y + v.y * glideMs };
    // A step per device pixel along the longer axis: the picture changes only when the car has
    // moved a pixel, as when the page placed it, and each frame without a change costs nothing.
    const steps = Math.max(1, Math.round(Math.max(Math.abs(to.x - at.x), Math.abs(to.y - at.y))));
    const animation = element.animate([{ transform: translateOf(at, this.dpr) }, { transform: translateOf(to, this.dpr) }],
      { duration: glideMs, fill: "forwards", easing: `steps(${steps}, jump-none)` });
    this.glide = { key, start: now, from: at, animation };
  }

  stopGlide() {
    if (!this.glide) return;
    this.glide.animation.cancel();
    this.glide = null;
    this.carPlaced = null;
  }

  /// The map's border and the cell outlines over the marks, on the map's front layer.
  paintMapFront(scene) {
    const outer = this.px(scene.map.rect);
    if (this.frontScene === scene.outlines && this.frontUnit === this.unit) return;
    this.frontScene = scene.outlines;
    this.frontUnit = this.unit;
    const key = JSON.stringify([outer, scene.map.border, scene.outlines, this.unit]);
    if (key === this.frontPainted) return;
    this.frontPainted = key;
    const element = this.layers.mapFront;
    const device = this.place(element, outer);
    const front = new OffscreenCanvas(Math.max(1, device.w), Math.max(1, device.h));
    const c = front.getContext("2d");
    const u = this.unit;
    c.setTransform(u, 0, 0, u, -device.x, -device.y);
    c.clearRect(outer.x, outer.y, outer.w, outer.h);
    const inner = this.mapInner(scene);
    const saved = this.ctx;
    this.ctx = c;
    const exposed = this.exposed;
    this.exposed = null;
    c.save();
    c.beginPath();
    c.rect(inner.x, inner.y, inner.w, inner.h);
    c.clip();
    for (const outline of scene.outlines) this.paintShape(outline, inner.x, inner.y);
    c.restore();
    if (scene.map.border) {
      // Last, as four strips, whole over whatever reached into them.
      c.fillStyle = mapBorderColour;
      const b = this.width(1);
      c.fillRect(outer.x, outer.y, outer.w, b);
      c.fillRect(outer.x, outer.y + outer.h - b, outer.w, b);
      c.fillRect(outer.x, outer.y, b, outer.h);
      c.fillRect(outer.x + outer.w - b, outer.y, b, outer.h);
    }
    this.ctx = saved;
    this.exposed = exposed;
    showBitmap(element, front);
  }

  /// Device pixels per logical pixel of the window.
  get unit() { return this.scale * this.dpr; }

  /// A coordinate in twips on the grid, as the window paints it: whole logical pixels at the
  /// design scale, whole device pixels under a view scale.
  edge(twips) {
    if (this.scale === 1) return lround(twips / 15);
    return lround((twips * this.unit) / 15) / this.unit;
  }

  /// A rectangle in twips with each edge on the grid.
  px(r) {
    const x = this.edge(r[0]), y = this.edge(r[1]);
    return { x, y, w: this.edge(r[0] + r[2]) - x, h: this.edge(r[1] + r[3]) - y };
  }

  /// A width of whole design pixels (an outline, a border, a stripe), at least one device pixel.
  width(designPixels) {
    if (this.scale === 1) return designPixels;
    return Math.max(1, Math.round(designPixels * this.unit)) / this.unit;
  }

  setGeometry(widthCss, heightCss, scale, dpr) {
    this.scale = scale;
    this.dpr = dpr;
    const w = Math.round(widthCss * dpr), h = Math.round(heightCss * dpr);
    if (this.back.width !== w || this.back.height !== h) {
      this.back.width = w;
      this.back.height = h;
    }
    this.canvas.style.width = `${widthCss}px`;
    this.canvas.style.height = `${heightCss}px`;
  }

  /// The overview map's inner area, where its own coordinates start, in logical pixels.
  mapInner(scene) {
    const outer = this.px(scene.map.rect);
    const b = scene.map.border ? this.width(1) : 0;
    return { x: outer.x + b, y: outer.y + b, w: outer.w - 2 * b, h: outer.h - 2 * b };
  }

  /// Sizes the map's backing canvas for the scene; at a new size or scale the marks are drawn
  /// anew from the list, as the window draws them, never a kept bitmap scaled.
  followMap(scene) {
    const inner = this.mapInner(scene);
    const u = this.unit;
    const w = Math.max(1, Math.round(inner.w * u)), h = Math.max(1, Math.round(inner.h * u));
    const key = `${inner.x},${inner.y},${u}`;
    if (this.mapSize && this.mapSize.w === w && this.mapSize.h === h && this.mapSize.key === key) return;
    this.place(this.map, inner);
    this.map.width = w;
    this.map.height = h;
    this.mapCtx = this.map.getContext("2d", { alpha: false });
    this.fillColour = null;  ///< the map context's fill colour, as a model colour
    const c = this.mapCtx;
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.fillStyle = "#fff";
    c.fillRect(0, 0, w, h);
    this.mapSize = { w, h, inner, key };
    this.lastPoint = null;
    const m = this.marks;
    for (let i = 0; i < this.markCount * 7; i += 7) this.drawMark(m[i], m[i + 1], m[i + 2], m[i + 3], m[i + 4], m[i + 5], m[i + 6]);
  }

  /// Forgets the map's marks; the next followMap draws an empty map.
  clearMap() {
    this.mapSize = null;
    this.lastPoint = null;
    this.marks = new Float32Array(7 * 1024);
    this.markCount = 0;
  }

  /// The marks, to give back with restoreMarks (a recording that could not be played).
  takeMarks() {
    const kept = { marks: this.marks, count: this.markCount };
    this.clearMap();
    return kept;
  }

  restoreMarks({ marks, count }) {
    this.marks = marks;
    this.markCount = count;
    this.mapSize = null;
  }

  /// A mark of the model, kept (seven floats: every value is a float or a small integer in the
  /// model) and drawn.
  addMark(line, x1, y1, x2, y2, colour, width) {
    if (!this.marks) this.clearMap();
    if ((this.markCount + 1) * 7 > this.marks.length) {
      const grown = new Float32Array(this.marks.length * 2);
      grown.set(this.marks);
      this.marks = grown;
    }
    const m = this.marks, i = this.markCount * 7;
    m[i] = line ? 1 : 0; m[i + 1] = x1; m[i + 2] = y1; m[i + 3] = x2; m[i + 4] = y2; m[i + 5] = colour; m[i + 6] = width;
    ++this.markCount;
    this.drawMark(line, x1, y1, x2, y2, colour, width);
  }

  /// The map's device pixels (for the tests).
  mapPixels() {
    const c = this.mapBack.getContext("2d", { alpha: false });
    const d = c.getImageData(0, 0, this.mapBack.width, this.mapBack.height).data;
    let hash = 2166136261;
    for (let i = 0; i < d.length; ++i) hash = Math.imul(hash ^ d[i], 16777619) >>> 0;
    return { width: this.mapBack.width, height: this.mapBack.height, hash, dark: countColour(d, 0, 0, 0x80) };
  }

  /// A mark on the map, in map twips, drawn into the map's layer.
  drawMark(line, x1, y1, x2, y2, colour, width) {
    if (!this.mapSize) return;
    const c = this.mapCtx;
    const u = this.mapSize.w / this.mapSize.inner.w;
    const ax = x1 / 15, ay = y1 / 15;
    if (!line) {
      // A point as wide as the pen: a square centred on it, on whole device pixels as the
      // window fills it without antialiasing.
      const px = Math.round((ax - width / 2) * u), py = Math.round((ay - width / 2) * u);
      const qx = Math.round((ax + width / 2) * u), qy = Math.round((ay + width / 2) * u);
      // The trail's next point usually covers the same device pixels: nothing to draw or show.
      const last = this.lastPoint;
      if (last && last[0] === px && last[1] === py && last[2] === qx && last[3] === qy && last[4] === colour) return;
      this.lastPoint = [px, py, qx, qy, colour];
      if (this.fillColour !== colour) {
        c.fillStyle = cssColour(colour);
        this.fillColour = colour;
      }
      c.setTransform(1, 0, 0, 1, 0, 0);
      c.fillRect(px, py, Math.max(1, qx - px), Math.max(1, qy - py));
    } else {
      this.lastPoint = null;
      c.setTransform(u, 0, 0, u, 0, 0);
      c.strokeStyle = cssColour(colour);
      c.lineWidth = width;
      c.lineCap = "round";
      c.lineJoin = "round";
      c.beginPath();
      c.moveTo(ax, ay);
      c.lineTo(x2 / 15, y2 / 15);
      c.stroke();
    }
  }

  ascent(font) {
    let a = this.ascents.get(font);
    if (a === undefined) {
      this.ctx.font = font;
      const m = this.ctx.measureText("Hg");
      a = m.fontBoundingBoxAscent;
      this.ascents.set(font, a);
    }
    return a;
  }

  /// Paints what lies in each of `areas` (logical pixels), or everything.
  paint(scene, areas) {
    const ctx = this.ctx;
    const u = this.unit;
    if (!areas) areas = [{ x: 0, y: 0, w: this.back.width / u + 1, h: this.back.height / u + 1 }];
    else areas = mergeAreas(areas);
    for (const area of areas) {
      ctx.save();
      ctx.setTransform(u, 0, 0, u, 0, 0);
      ctx.beginPath();
      // Whole device pixels, so that neighbouring repaints neither overlap nor leave seams.
      const x0 = Math.floor(area.x * u) / u, y0 = Math.floor(area.y * u) / u;
      const x1 = Math.ceil((area.x + area.w) * u) / u, y1 = Math.ceil((area.y + area.h) * u) / u;
      ctx.rect(x0, y0, x1 - x0, y1 - y0);
      ctx.clip();
      this.paintArea(scene, { x: x0, y: y0, w: x1 - x0, h: y1 - y0 });
      ctx.restore();
    }
  }

  paintArea(scene, exposed) {
    const ctx = this.ctx;
    ctx.fillStyle = cssColour(scene.back);
    ctx.fillRect(exposed.x, exposed.y, exposed.w, exposed.h);
    this.exposed = exposed;
    this.paintShape(scene.background, 0, 0);
    this.paintStripes(scene.frame, exposed);

    const logo = this.px(scene.logo);
    if (intersects(logo, exposed) && this.pictures.logo) {
      ctx.drawImage(this.pictures.logo, logo.x, logo.y, this.pictures.logo.naturalWidth || 95,
        this.pictures.logo.naturalHeight || 75);
    }

    for (const label of scene.labels) this.paintLabel(label, exposed);

    const field = this.px(scene.field.rect);
    if (intersects(field, exposed)) {
      ctx.save();
      ctx.beginPath();
      ctx.rect(field.x, field.y, field.w, field.h);
      ctx.clip();
      ctx.fillStyle = cssColour(scene.field.back);
      ctx.fillRect(field.x, field.y, field.w, field.h);
      for (const cell of scene.cells) this.paintShape(cell, field.x, field.y);
      for (const node of scene.nodes) this.paintShape(node, field.x, field.y);
      ctx.restore();
    }

    // The car and the map are layers of their own (placeLayers).
  }

  /// Two rows light grey, two rows white, from the frame's top: the pattern repeats in screen
  /// pixels, so the stripes stay two pixels high however far the frame is stretched; under a view
  /// scale a stripe is two design pixels on the device grid, never a fraction of a pixel.
  paintStripes(frameTwips, exposed) {
    const box = this.px(frameTwips);
    const visible = intersection(box, exposed);
    if (visible.w <= 0 || visible.h <= 0) return;
    const ctx = this.ctx;
    ctx.fillStyle = "#fff";
    ctx.fillRect(visible.x, visible.y, visible.w, visible.h);
    ctx.fillStyle = cssColour(0xeaeaea);
    const stripe = this.width(2), period = 2 * stripe;
    const first = box.y + Math.floor((visible.y - box.y) / period) * period;
    for (let y = first; y < visible.y + visible.h; y += period) {
      const top = Math.max(y, visible.y), bottom = Math.min(y + stripe, visible.y + visible.h);
      if (bottom > top) ctx.fillRect(visible.x, top, visible.w, bottom - top);
    }
  }

  /// A shape at an origin (logical pixels of its container); its outline lies inside its rectangle.
  paintShape(s, ox, oy) {
    const [l, t, w, h, kind, outlined, borderColour, borderWidth, backOpaque, backColour, fillSolid,
      fillColour, visible] = s;
    if (!visible) return;
    const ctx = this.ctx;
    const box = this.px([l, t, w, h]);
    box.x += ox;
    box.y += oy;
    if (this.exposed && !intersects(box, this.exposed)) return;
    let fig = { x: box.x, y: box.y, w: box.w, h: box.h };
    if (kind === 1) {
      const d = Math.min(box.w, box.h);
      fig = { x: box.x + box.w / 2 - d / 2, y: box.y + box.h / 2 - d / 2, w: d, h: d };
    }
    const filled = fillSolid || backOpaque;
    const interior = cssColour(fillSolid ? fillColour : backColour);
    const pen = outlined ? this.width(borderWidth) : 0;
    const inner = { x: fig.x + pen / 2, y: fig.y + pen / 2, w: fig.w - pen, h: fig.h - pen };
    if (kind === 1) {
      const e = outlined ? inner : fig;
      ctx.beginPath();
      ctx.ellipse(e.x + e.w / 2, e.y + e.h / 2, Math.max(0, e.w / 2), Math.max(0, e.h / 2), 0, 0, 2 * Math.PI);
      if (filled) {
        ctx.fillStyle = interior;
        ctx.fill();
      }
      if (outlined) {
        ctx.strokeStyle = cssColour(borderColour);
        ctx.lineWidth = pen;
        ctx.stroke();
      }
    } else if (outlined) {
      if (filled) {
        ctx.fillStyle = interior;
        ctx.fillRect(inner.x, inner.y, inner.w, inner.h);
      }
      ctx.strokeStyle = cssColour(borderColour);
      ctx.lineWidth = pen;
      ctx.lineJoin = "miter";
      ctx.strokeRect(inner.x, inner.y, inner.w, inner.h);
    } else if (filled) {
      ctx.fillStyle = interior;
      ctx.fillRect(fig.x, fig.y, fig.w, fig.h);
    }
  }

  paintLabel(label, exposed) {
    const [l, t, w, h] = label.rect;
    const box = { x: l / 15 - 2, y: t / 15 - 2, w: w / 15 + 4, h: h / 15 + 4 };
    if (!intersects(box, exposed)) return;
    const ctx = this.ctx;
    const font = cssFont(label.face, label.px, label.bold);
    ctx.font = font;
    ctx.fillStyle = cssColour(label.colour);
    ctx.textBaseline = "alphabetic";
    ctx.textAlign = label.right ? "right" : "left";
    const x = label.right ? (l + w) / 15 : l / 15;
    // The stand-in for the title's face is spaced out to the named face's width, so the title
    // fills the box it takes in the named face, as in the window.
    const standIn = label.face !== "Arial" && label.text.length > 0 && "letterSpacing" in ctx;
    if (standIn) {
      ctx.letterSpacing = "0px";
      const natural = ctx.measureText(label.text).width;
      ctx.letterSpacing = `${(w / 15 - natural) / [...label.text].length}px`;
    }
    ctx.fillText(tr(label.text), x, t / 15 + this.ascent(font));  // a translation in the caption's own box
    if (standIn) ctx.letterSpacing = "0px";
  }
}

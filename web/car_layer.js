// SPDX-License-Identifier: MIT
// The car as a layer of its own over the scene's canvas, in the field's clipping box: placed where
// the display list puts it, and while it runs moved by the compositor between the model's steps,
// a device pixel a step, so that the page's script wakes only for the model.
"use strict";

/// How far ahead the car's glide reaches; the page corrects it long before.
const glideMs = 4000;
const translateOf = (x, y, dpr) => `translate(${x / dpr}px, ${y / dpr}px)`;

/* exported CarLayer */
class CarLayer {
  /// `layers`: the field's clipping box holding the car's canvas; `picture`: the car's image.
  constructor(layers, picture) {
    this.layers = layers;
    this.picture = picture;
    this.dpr = 1;
    this.kept = { car: "", clip: "", carAt: "" };
  }

  /// The car's layer where the list puts it (the car layer's clip, whole device pixels, and its
  /// picture's box), in the field's clipping box; gliding while it runs, at vx, vy device pixels a ms.
  place(clipBox, carBox, d, glides, vx, vy) {
    this.dpr = d;
    const clip = [clipBox[0], clipBox[1], clipBox[2], clipBox[3]];
    const car = [carBox[0], carBox[1], carBox[2], carBox[3]];
    const box = this.layers.fieldClip, element = this.layers.car;
    if (this.kept.clip !== clip.join()) {
      this.kept.clip = clip.join();
      Object.assign(box.style, { left: `${clip[0] / d}px`, top: `${clip[1] / d}px`, width: `${clip[2] / d}px`, height: `${clip[3] / d}px` });
    }
    if (this.kept.car !== `${car[2]}x${car[3]}`) {
      this.kept.car = `${car[2]}x${car[3]}`;
      // Handed over as a finished bitmap: a canvas drawn on with a 2D context would be handed to
      // the compositor again at every commit, changed or not.
      const off = new OffscreenCanvas(Math.max(1, car[2]), Math.max(1, car[3]));
      if (this.picture) off.getContext("2d").drawImage(this.picture, 0, 0, car[2], car[3]);
      element.getContext("bitmaprenderer").transferFromImageBitmap(off.transferToImageBitmap());
      Object.assign(element.style, { width: `${car[2] / d}px`, height: `${car[3] / d}px` });
    }
    const x = car[0] - clip[0], y = car[1] - clip[1];
    if (glides) return this.glideCar(element, x, y, vx, vy);
    if (this.glide) [this.glide, this.kept.carAt] = [this.glide.animation.cancel(), ""];
    if (this.kept.carAt !== `${x},${y}`) [this.kept.carAt, element.style.transform] = [`${x},${y}`, translateOf(x, y, d)];
  }

  /// The compositor moves the car's layer along its line, a device pixel a step; the page only
  /// corrects it where the car has strayed from it by more than a device pixel (a turn, a stall).
  glideCar(element, x, y, vx, vy) {
    const now = performance.now(), g = this.glide, key = `${vx},${vy},${this.dpr}`;
    if (g && g.key === key && now - g.start < glideMs && Math.abs(g.x + vx * (now - g.start) - x) <= 1.5 &&
      Math.abs(g.y + vy * (now - g.start) - y) <= 1.5) return;
    if (g) g.animation.cancel();
    const tx = x + vx * glideMs, ty = y + vy * glideMs;
    const steps = Math.max(1, Math.round(Math.max(Math.abs(tx - x), Math.abs(ty - y))));
    const animation = element.animate([{ transform: translateOf(x, y, this.dpr) }, { transform: translateOf(tx, ty, this.dpr) }],
      { duration: glideMs, fill: "forwards", easing: `steps(${steps}, jump-none)` });
    [this.glide, this.kept.carAt] = [{ key, start: now, x, y, animation }, ""];
  }
}

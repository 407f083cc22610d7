// SPDX-License-Identifier: MIT
// The page's picture in headless Chromium: the still scene against the desktop window's offscreen
// render, the canvas at the list's device size, the zoom keys, the map drawn anew after a zoom,
// scrolling when zoomed, and the end of the demo covering nothing.
//   node page_picture_test.mjs WEB_BUILD_DIR NATIVE_ZELVORA_SCRIPT [DESKTOP_RENDER ZELVORA_DEMO]
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { keys } from "./cdp.mjs";
import { readPng } from "./png.mjs";
import { box, desktopRender, openPage, openRecording, overlaps, stageTop, zoomIn, zoomOut } from "./page_harness.mjs";


// A drive to a still picture: started, clicked (cells revealed), turned, paused.
const stillScript = "key 32\nadvance 3000\npress 1 16000 11000\nkey 37\nadvance 1500\nkey 32\n";

test("the still picture matches the desktop window's offscreen render", { skip: !desktopRender && "no desktop_render (a build without the Qt window)" }, async (t) => {
  const dir = mkdtempSync(join(tmpdir(), "zelvora-still-"));
  try {
    writeFileSync(join(dir, "still.txt"), stillScript);
    for (const ratio of [1, 2]) {
      await t.test(`at device-pixel ratio ${ratio}`, async () => {
        const desktopPng = join(dir, `desktop-${ratio}.png`);
        const r = spawnSync(desktopRender, [join(dir, "still.txt"), desktopPng, "1152", "831", String(ratio)]);
        assert.equal(r.status, 0, r.stderr.toString());
        const b = await openPage({ width: 1152, height: 900, scale: ratio });
        try {
          // A replay shows the time bar: the stage is measured above it. A click on the title after
          // the key, so that the scene's focus (given it after the file chooser) is not drawn.
          await b.key(keys.t);
          await b.click(20, 12);
          const top = await stageTop(b);
          const bar = await b.evaluate("document.getElementById('time-bar').offsetHeight");
          await b.page("Emulation.setDeviceMetricsOverride", { width: 1152, height: 831 + top + bar, deviceScaleFactor: ratio, mobile: false });
          await b.waitUntil("document.getElementById('stage').clientHeight === 831 && zelvora.scale() === 1");
          await openRecording(b, join(dir, "still.txt"));
          await b.waitUntil("document.getElementById('status').textContent === 'Die Aufzeichnung wird abgespielt.'");
          await b.waitUntil("!zelvora.scene().replaying && !zelvora.framePending()");
          // The start hint is gone once the replay runs, and the toolbar may have taken one line less.
          const shown = await stageTop(b);
          assert.equal(await b.evaluate("zelvora.scale()"), 1);
          const { data } = await b.page("Page.captureScreenshot", { format: "png", clip: { x: 0, y: shown, width: 1152, height: 831, scale: 1 } });
          const page = readPng(Buffer.from(data, "base64"));
          const desk = readPng(readFileSync(desktopPng));
          assert.equal(page.width, desk.width);
          assert.equal(page.height, desk.height);
          comparePictures(page, desk, await b.evaluate("zelvora.scene()"), ratio);
        } finally {
          await b.close();
        }
      });
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

/// Region by region, the share of device pixels whose colour differs by more than a small
/// tolerance; text is drawn by two different rasterisers, so the panel is held to a looser bound
/// and to showing every label in its colour.
function comparePictures(page, desk, scene, ratio) {
  const px = (twips) => Math.round((twips / 15) * ratio);
  const rectOf = (r) => ({ x: px(r[0]), y: px(r[1]), w: px(r[0] + r[2]) - px(r[0]), h: px(r[1] + r[3]) - px(r[1]) });
  const differing = (box, tolerance = 40) => {
    let bad = 0, all = 0;
    for (let y = box.y; y < box.y + box.h; ++y)
      for (let x = box.x; x < box.x + box.w; ++x) {
        const a = page.at(x, y), b = desk.at(x, y);
        ++all;
        if (Math.max(...a.map((v, k) => Math.abs(v - b[k]))) > tolerance) ++bad;
      }
    return bad / all;
  };
  const frame = rectOf(scene.frame), field = rectOf(scene.field.rect), map = rectOf(scene.map.rect);
  const background = rectOf(scene.background);
  const panel = scene.labels.filter((l) => l.name !== "lblTitle").map((l) => rectOf(l.rect));
  const panelBox = {
    x: Math.min(...panel.map((r) => r.x)), y: Math.min(...panel.map((r) => r.y)),
    w: Math.max(...panel.map((r) => r.x + r.w)) - Math.min(...panel.map((r) => r.x)),
    h: Math.max(...panel.map((r) => r.y + r.h)) - Math.min(...panel.map((r) => r.y)),
  };
  const regions = [
    ["stripes left of the field", { x: frame.x, y: frame.y, w: field.x - frame.x, h: frame.h }, 0],
    ["band right of the panel", { x: panelBox.x + panelBox.w + px(300), y: background.y + px(1200), w: px(600), h: px(8000) }, 0],
    ["field with cells, nodes and the car", field, 0.002],
    ["overview map with its marks", map, 0.01],
    ["panel", panelBox, 0.06],
  ];
  for (const [name, box, allowed] of regions) {
    const share = differing(box);
    if (process.env.ZELVORA_SHOW_SHARES) console.log(`# ${name} ${ratio}: ${(share * 100).toFixed(3)}%`);
    assert.ok(share <= allowed, `${name}: ${(share * 100).toFixed(2)}% of the pixels differ (at most ${allowed * 100}%)`);
  }
  // Every node's centre has its fill colour, as on the desktop.
  for (const [i, n] of scene.nodes.entries()) {
    const x = px(scene.field.rect[0] + n[0] + n[2] / 2), y = px(scene.field.rect[1] + n[1] + n[3] / 2);
    const a = page.at(x, y), b = desk.at(x, y);
    assert.ok(a.every((v, k) => Math.abs(v - b[k]) <= 8), `node ${i + 1} centre ${a} vs ${b}`);
  }
  // The stripes: two rows light grey, two white, in whole device pixels.
  for (let row = 0; row < 8 * ratio; ++row) {
    const expected = Math.floor(row / (2 * ratio)) % 2 === 0 ? 234 : 255;
    assert.deepEqual(page.at(frame.x + 2, frame.y + row), [expected, expected, expected], `stripe row ${row}`);
  }
}

// The canvas takes the device size of the core's list: the view's edges on the device grid, as a
// fill's. Where the view ends within a device pixel's first half (956.25 rows at 1.25), a canvas a
// row taller would keep a row that nothing paints, black; each ratio at two sizes of the page.
test("at fractional ratios the canvas spans its box to the nearest device pixel, every pixel of it painted", async (t) => {
  for (const ratio of [1.25, 1.5, 1.75]) {
    for (const [width, height] of [[1001, 860], [1000, 801]]) {
      await t.test(`at device-pixel ratio ${ratio}, ${width}x${height}`, async () => {
        // The canvas is read back, its pictures from file:// as from a web server.
        const b = await openPage({ width, height, scale: ratio, extraArgs: ["--allow-file-access-from-files"] });
        try {
          await b.waitUntil("!zelvora.framePending()");
          const [w, h, cssWidth, cssHeight, unpainted] = await b.evaluate(`(() => {
            const c = document.getElementById("scene"), x = c.getContext("2d");
            const black = (d) => { let n = 0; for (let i = 0; i < d.length; i += 4) n += d[i] + d[i + 1] + d[i + 2] === 0; return n; };
            return [c.width, c.height, parseFloat(c.style.width), parseFloat(c.style.height),
              black(x.getImageData(c.width - 1, 0, 1, c.height).data) + black(x.getImageData(0, c.height - 1, c.width, 1).data)];
          })()`);
          assert.ok(Math.abs(w - cssWidth * ratio) <= 0.5 && Math.abs(h - cssHeight * ratio) <= 0.5,
            `a canvas of ${w}x${h} device pixels for ${cssWidth}x${cssHeight} CSS pixels at ${ratio}`);
          assert.equal(unpainted, 0, "black pixels in the canvas's last column and row");
        } finally {
          await b.close();
        }
      });
    }
  }
});

test("the zoom keys scale the page in 10% steps before the browser's zoom, and are not recorded as keys", async () => {
  const b = await openPage();
  try {
    const auto = await b.evaluate("zelvora.scale()");
    assert.equal(auto, 1);
    const ctrl = 2;
    await b.key({ key: "=", code: "Equal", keyCode: 187, modifiers: ctrl });
    assert.equal(await b.evaluate("zelvora.scale()"), 1.1);
    await b.key({ key: "-", code: "Minus", keyCode: 189, modifiers: ctrl });
    await b.key({ key: "-", code: "Minus", keyCode: 189, modifiers: ctrl });
    assert.equal(await b.evaluate("zelvora.scale()"), 0.9);
    for (let i = 0; i < 8; ++i) await b.key({ key: "-", code: "Minus", keyCode: 189, modifiers: ctrl });
    assert.equal(await b.evaluate("zelvora.scale()"), 0.5);
    // The model's width follows the scale: the page's width in twips at that scale. A run of
    // resizes is recorded as its last, so the recording so far ends with the width at 50%.
    const widths = (recording) => [...recording.matchAll(/^resize (\S+)$/gm)].map((m) => Number(m[1]));
    const cssWidth = await b.evaluate("document.getElementById('stage').clientWidth");
    assert.equal(widths(await b.evaluate("zelvora.recording()")).at(-1), Math.fround(cssWidth * 15 / 0.5));
    await b.key({ key: "0", code: "Digit0", keyCode: 48, modifiers: ctrl });
    assert.equal(await b.evaluate("zelvora.scale()"), auto);
    const recording = await b.evaluate("zelvora.recording()");
    assert.doesNotMatch(recording, /\nkey /);
    assert.equal(widths(recording).at(-1), Math.fround(cssWidth * 15));
  } finally {
    await b.close();
  }
});

for (const ratio of [1, 2]) {
  test(`the map is drawn anew from its marks: after a zoom out and back it is the same to the pixel, at ratio ${ratio}`, async () => {
    const b = await openPage({ scale: ratio });
    try {
      await b.key(keys.space);
      await b.waitUntil("JSON.parse(zelvora.state()).intervalCount >= 6");
      await b.key(keys.left);
      await b.waitUntil("JSON.parse(zelvora.state()).intervalCount >= 12");
      await b.key(keys.space);
      await b.waitUntil("!zelvora.framePending()");
      const before = await b.evaluate("zelvora.mapPixels()");
      assert.ok(before.dark > 20, `the tracked path shows (${before.dark} dark-blue pixels)`);
      for (const [outs, ins] of [[3, 3], [6, 5], [1, 1]]) {
        for (let i = 0; i < outs; ++i) await b.key(zoomOut);
        assert.notDeepEqual(await b.evaluate("zelvora.mapPixels()"), before);
        for (let i = 0; i < ins; ++i) await b.key(zoomIn);
        assert.equal(await b.evaluate("zelvora.scale()"), 1);
        assert.deepEqual(await b.evaluate("zelvora.mapPixels()"), before, `ratio ${ratio}: ${outs} out, ${ins} in`);
      }
    } finally {
      await b.close();
    }
  });
}

test("the end of the demo covers no figure, caption, the field or the map, and leaves the page usable", async () => {
  const b = await openPage({ width: 1920, height: 1080 });
  try {
    await b.key(keys.escape);
    await b.waitUntil("!document.getElementById('ended').hidden");
    const ended = await box(b, "#ended");
    const stage = await box(b, "#stage");
    const scene = await b.evaluate("zelvora.scene()");
    const scale = await b.evaluate("zelvora.scale()");
    const onPage = (r) => ({ x: stage.x + (r[0] / 15) * scale, y: stage.y + (r[1] / 15) * scale, w: (r[2] / 15) * scale, h: (r[3] / 15) * scale });
    for (const l of scene.labels) assert.ok(!overlaps(ended, onPage(l.rect)), `covers ${l.name}`);
    assert.ok(!overlaps(ended, onPage(scene.field.rect)), "covers the field");
    assert.ok(!overlaps(ended, onPage(scene.map.rect)), "covers the map");
    assert.equal(await b.evaluate("document.activeElement.id"), "restart");
    await b.key(keys.tab);  // the focus may leave it
    assert.notEqual(await b.evaluate("document.activeElement.id"), "restart");
  } finally {
    await b.close();
  }
});

test("zoomed beyond the fit, the view scrolls to every part of the scene", async () => {
  const b = await openPage({ width: 1280, height: 900 });
  try {
    for (let i = 0; i < 5; ++i) await b.key(zoomIn);
    assert.equal(await b.evaluate("zelvora.scale()"), 1.5);
    assert.equal(await b.evaluate("document.getElementById('stage').classList.contains('scrolls')"), true);
    const scrolled = await b.evaluate("(() => { const s = document.getElementById('stage'); s.scrollTo(1e6, 1e6); return [s.scrollLeft, s.scrollTop, s.scrollWidth - s.clientWidth, s.scrollHeight - s.clientHeight]; })()");
    assert.ok(scrolled[0] > 0 && scrolled[1] > 0, `scrolls to ${scrolled}`);
    const scene = await b.evaluate("zelvora.scene()");
    const canvas = await box(b, "#scene");
    const right = ((scene.map.rect[0] + scene.map.rect[2]) / 15) * 1.5;
    assert.ok(canvas.x + right <= 1280, "the map's right edge can be brought into view");
  } finally {
    await b.close();
  }
});

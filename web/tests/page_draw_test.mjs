// SPDX-License-Identifier: MIT
// The page's painter against its own whole picture and against the window's, in headless
// Chromium: after every step of a drive, a repaint of what the display list says changed equals
// the whole list painted anew; and the same list through the page and the window: fills exact,
// antialiased edges and text within a device pixel of each other.
//   node page_draw_test.mjs WEB_BUILD_DIR [DESKTOP_RENDER]
// Exits 77 (skipped) when the page or the browser is missing.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { Browser, chromiumPath, keys } from "./cdp.mjs";
import { readPng } from "./png.mjs";
import { withProbes } from "./page_harness.mjs";

const [buildDir, desktopRender] = process.argv.slice(2).map((p) => p && resolve(p));
const webDir = existsSync(join(buildDir, "site", "index.html")) ? join(buildDir, "site") : buildDir;
const index = join(webDir, "index.html");
if (!existsSync(index) || !chromiumPath()) {
  console.log(`SKIP: ${existsSync(index) ? "chromium is not installed" : `${index} is not built (make web builds it)`}`);
  process.exit(77);
}
// The example drive, paused at its end so that its last picture stays.
const scratch = mkdtempSync(join(tmpdir(), "zelvora-draw-"));
process.on("exit", () => rmSync(scratch, { recursive: true, force: true }));
const drive = join(scratch, "drive.txt");
writeFileSync(drive, readFileSync(fileURLToPath(new URL("../../tests/scripts/drive.script", import.meta.url)), "utf8") + "key 32\n");

/// The page at 1152 x 831 CSS pixels of stage above its time bar, at a device-pixel ratio, with a
/// script played to its end; `beforePlay` is evaluated in the page before the script is opened.
async function pageAfter(script, ratio, beforePlay = "") {
  // The page's own pictures may be read back from its canvas, as from a web server.
  const b = await Browser.launch({ width: 1152, height: 900, scale: ratio, extraArgs: ["--allow-file-access-from-files"] });
  // A browser left open by a failed wait would keep the test running past its failure.
  try {
    await b.navigate(pathToFileURL(index).href);
    await b.waitUntil("document.documentElement.dataset.ready === '1'");
    await withProbes(b);
    await b.key(keys.t);
    await b.click(20, 12);
    const top = await b.evaluate("document.getElementById('stage').getBoundingClientRect().top");
    const bar = await b.evaluate("document.getElementById('time-bar').getBoundingClientRect().height");
    await b.page("Emulation.setDeviceMetricsOverride", { width: 1152, height: Math.round(831 + top + bar), deviceScaleFactor: ratio, mobile: false });
    await b.waitUntil("Math.abs(document.getElementById('stage').clientHeight - 831) <= 1 && zelvora.scale() === 1");
    if (beforePlay) await b.evaluate(beforePlay);
    const { root } = await b.page("DOM.getDocument");
    const { nodeId } = await b.page("DOM.querySelector", { nodeId: root.nodeId, selector: "#replay-file" });
    await b.page("DOM.setFileInputFiles", { nodeId, files: [script] });
    await b.waitUntil("zelvora.scene().replaying", 60000);
    await b.waitUntil("!zelvora.scene().replaying && !zelvora.framePending()", 300000);
  } catch (err) {
    await b.close();
    throw err;
  }
  return b;
}

test("a repaint of what the list says changed equals the whole list painted anew, after every step", { skip: !!process.env.ZELVORA_DRAW_DUMP }, async (t) => {
  for (const ratio of [1, 1.25, 2]) {
    await t.test(`at device-pixel ratio ${ratio}`, async () => {
      const b = await pageAfter(drive, ratio);
      try {
        const end = await b.evaluate("zelvora.time().duration");
        assert.ok(end > 5000, `the drive lasts ${end} ms`);
        for (let ms = 0; ms <= end; ms += 50) {
          const differing = await b.evaluate(`(zelvora.seek(${ms}), zelvora.repaintDiffers())`);
          assert.equal(differing, 0, `at ${ms} ms: ${differing} device pixels differ from the whole picture`);
        }
      } finally {
        await b.close();
      }
    });
  }
});

// Each paint read back whole: at a ratio of 2 the replay could not keep its pace; 1.25 is the
// fractional grid, and the seeks above cover 2.
test("a repaint over the last picture equals the whole list painted anew, after every paint of a replayed drive", { skip: !!process.env.ZELVORA_DRAW_DUMP }, async (t) => {
  for (const ratio of [1, 1.25]) {
    await t.test(`at device-pixel ratio ${ratio}`, async () => {
      const b = await pageAfter(drive, ratio, "zelvora.checkEachPaint()");
      try {
        const seen = await b.evaluate("zelvora.paintCheck");
        assert.ok(seen.paints > 30, `${seen.paints} paints while the drive played`);
        assert.deepEqual(seen.differing, [], `of ${seen.paints} paints, these many device pixels differed`);
      } finally {
        await b.close();
      }
    });
  }
});

/// Every device pixel of `a` whose colour differs from `b`'s there has its colour in `b` within a
/// device pixel, and the other way round: what the two rasterisers make of an edge or a glyph
/// lies within a device pixel of each other. Answers the pixels that do not.
function apartByMore(a, b, skip) {
  const close = (p, i, q, j) => Math.abs(p.pixels[i] - q.pixels[j]) <= 48 && Math.abs(p.pixels[i + 1] - q.pixels[j + 1]) <= 48 &&
    Math.abs(p.pixels[i + 2] - q.pixels[j + 2]) <= 48;
  const near = (x, y, p, q) => {
    for (let dy = -1; dy <= 1; ++dy)
      for (let dx = -1; dx <= 1; ++dx) {
        const u = x + dx, v = y + dy;
        if (u >= 0 && v >= 0 && u < q.width && v < q.height && close(p, (y * p.width + x) * 3, q, (v * q.width + u) * 3)) return true;
      }
    return false;
  };
  const far = [];
  for (let y = 0; y < a.height; ++y)
    for (let x = 0; x < a.width; ++x) {
      if (skip(x, y) || close(a, (y * a.width + x) * 3, b, (y * b.width + x) * 3)) continue;
      if (!near(x, y, a, b) || !near(x, y, b, a)) far.push([x, y]);
    }
  return far;
}

/// The bounding box of what differs from the colour at the box's corner, the run's background.
function inkOf(img, box) {
  const i0 = (box.y * img.width + box.x) * 3, bg = [img.pixels[i0], img.pixels[i0 + 1], img.pixels[i0 + 2]];
  let ink = null;
  for (let y = box.y; y < Math.min(img.height, box.y + box.h); ++y)
    for (let x = box.x; x < Math.min(img.width, box.x + box.w); ++x) {
      const i = (y * img.width + x) * 3;
      if (Math.max(Math.abs(img.pixels[i] - bg[0]), Math.abs(img.pixels[i + 1] - bg[1]), Math.abs(img.pixels[i + 2] - bg[2])) <= 48) continue;
      if (!ink) ink = { left: x, top: y, right: x, bottom: y };
      else Object.assign(ink, { left: Math.min(ink.left, x), top: Math.min(ink.top, y), right: Math.max(ink.right, x), bottom: Math.max(ink.bottom, y) });
    }
  return ink;
}

test("the same list through the page and the window: fills exact, edges and text within a device pixel",
  { skip: !desktopRender && "no desktop_render (a build without the Qt window)" }, async (t) => {
    const dir = scratch;
    {
      for (const ratio of [1, 2]) {
        await t.test(`at device-pixel ratio ${ratio}`, async () => {
          const png = join(dir, `desktop-${ratio}.png`);
          const r = spawnSync(desktopRender, [drive, png, "1152", "831", String(ratio)]);
          assert.equal(r.status, 0, r.stderr.toString());
          const b = await pageAfter(drive, ratio);
          try {
            const url = await b.evaluate("zelvora.canvasPng()");
            const page = readPng(Buffer.from(url.slice(url.indexOf(",") + 1), "base64"));
            const desk = readPng(readFileSync(png));
            const scene = await b.evaluate("zelvora.scene()");
            const px = (twips) => Math.round((twips / 15) * ratio);
            // The car is a layer of its own over the page's canvas.
            const car = { x: px(scene.field.rect[0] + scene.car[0]) - 2, y: px(scene.field.rect[1] + scene.car[1]) - 2,
              w: px(scene.car[2]) + 4, h: px(scene.car[3]) + 4 };
            // The car and the logo are pictures, rasterised from their SVG by two different engines.
            const logo = { x: px(scene.logo[0]) - 2, y: px(scene.logo[1]) - 2, w: px(scene.logo[2]) + 4, h: px(scene.logo[3]) + 4 };
            const inside = (r, x, y) => x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
            const inCar = (x, y) => inside(car, x, y) || (ratio !== 1 && inside(logo, x, y));
            // Text is set by two different rasterisers: each run's ink, not its pixels, is held to
            // a device pixel; everything else pixel by pixel.
            const runs = (await b.evaluate("zelvora.textBoxes()")).map(([x, y, w, h]) =>
              ({ x: Math.floor(x - 2 * ratio), y: Math.floor(y - 2 * ratio), w: Math.ceil(w + 4 * ratio), h: Math.ceil(h + 4 * ratio) }));
            assert.ok(runs.length > 20, `${runs.length} text runs`);
            const inRun = (x, y) => runs.some((r) => x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h);
            for (const r of runs) {
              const a = inkOf(page, r), d = inkOf(desk, r);
              assert.ok(a && d, `ink in ${JSON.stringify(r)}`);
              for (const k of ["left", "top", "right", "bottom"])
                assert.ok(Math.abs(a[k] - d[k]) <= 1, `the ink of the run at ${r.x},${r.y}: ${k} ${a[k]} in the page, ${d[k]} in the window`);
            }
            const far = apartByMore(page, desk, (x, y) => inCar(x, y) || inRun(x, y) || x >= desk.width || y >= desk.height);
            if (process.env.ZELVORA_DRAW_DUMP) {
              writeFileSync(join(process.env.ZELVORA_DRAW_DUMP, `page-${ratio}.png`), Buffer.from(url.slice(url.indexOf(",") + 1), "base64"));
              writeFileSync(join(process.env.ZELVORA_DRAW_DUMP, `far-${ratio}.json`), JSON.stringify(far));
            }
            assert.deepEqual(far.slice(0, 10), [], `${far.length} device pixels differ by more than a device pixel`);
            // Where only fills are, exactly the same colours: the stripes left of the field.
            for (let y = px(600); y < px(600) + 200; ++y)
              for (let x = 0; x < px(scene.field.rect[0]) - 1; ++x) assert.deepEqual(page.at(x, y).slice(0, 3), desk.at(x, y).slice(0, 3), `at ${x},${y}`);
          } finally {
            await b.close();
          }
        });
      }
    }
  });

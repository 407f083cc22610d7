// SPDX-License-Identifier: MIT
// What the page's tests in headless Chromium share: the command line, the skip, a fresh browser
// with the page for each case (so that one failure fails only itself), and small readers of the page.
//   node page_FEATURE_test.mjs WEB_BUILD_DIR NATIVE_ZELVORA_SCRIPT [DESKTOP_RENDER ZELVORA_DEMO]
// Importing it exits 77 (skipped) when the page or the browser is missing.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { Browser, chromiumPath, emulateTouch } from "./cdp.mjs";

export const [buildDir, nativeScript, desktopRender, desktopDemo] = process.argv.slice(2).map((p) => p && resolve(p));
// The build folder of the page holds the site in site/; a site folder itself (build-web/) works too.
export const webDir = existsSync(join(buildDir, "site", "index.html")) ? join(buildDir, "site") : buildDir;
export const index = join(webDir, "index.html");
if (!existsSync(index)) {
  console.log(`SKIP: ${index} is not built (make web builds it)`);
  process.exit(77);
}
if (!chromiumPath()) {
  console.log("SKIP: chromium is not installed (make web installs it as root)");
  process.exit(77);
}
export const pageUrl = pathToFileURL(index).href;
export const axePath = join(import.meta.dirname ?? new URL(".", import.meta.url).pathname, "node_modules/axe-core/axe.min.js");

/// Counts the animation frames the page requests, from before its own scripts run.
const frameCounter = `(() => { window.__frames = 0; const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (f) => { ++window.__frames; return raf(f); };
  window.__prevented = []; window.addEventListener("keydown", (e) => window.__prevented.push([e.key, e.defaultPrevented])); })()`;

/// What the tests read of the page's painter (the map's pixels, the text boxes, a repaint against
/// the whole picture), loaded into a page that is ready; the site does not ship it.
const probes = readFileSync(new URL("./painter_probes.js", import.meta.url), "utf8");
export const withProbes = (b) => b.evaluate(probes);

/// A browser of its own with the page loaded and ready.
export async function openPage({ width = 1280, height = 900, scale = 1, query = "", touch = false, extraArgs } = {}) {
  const b = await Browser.launch({ width, height, scale, extraArgs });
  try {
    if (touch) await emulateTouch(b, width, height, scale);
    await b.page("Page.addScriptToEvaluateOnNewDocument", { source: frameCounter });
    await b.navigate(pageUrl + query);
    await b.waitUntil("document.documentElement.dataset.ready === '1'", 60000);
    await withProbes(b);
  } catch (e) {
    await b.close();
    throw e;
  }
  return b;
}

/// Runs `body` with a page of its own, closed afterwards whatever happens.
export async function withPage(options, body) {
  const b = await openPage(options);
  try {
    return await body(b);
  } finally {
    await b.close();
  }
}

/// Opens a file through the page's own "Aufzeichnung abspielen" file field.
export async function openRecording(b, path) {
  const { root } = await b.page("DOM.getDocument");
  const { nodeId } = await b.page("DOM.querySelector", { nodeId: root.nodeId, selector: "#replay-file" });
  await b.page("DOM.setFileInputFiles", { nodeId, files: [path] });
}

export const state = async (b) => JSON.parse(await b.evaluate("zelvora.state()"));
export const stageTop = (b) => b.evaluate("document.getElementById('stage').getBoundingClientRect().top");
export const text = (b, id) => b.evaluate(`document.getElementById('${id}').textContent`);
export const box = (b, selector) => b.evaluate(`(() => { const r = document.querySelector('${selector}').getBoundingClientRect(); return { x: r.x, y: r.y, w: r.width, h: r.height }; })()`);
export const overlaps = (a, c) => a.x < c.x + c.w && c.x < a.x + a.w && a.y < c.y + c.h && c.y < a.y + a.h;
export const clickOn = async (b, selector) => b.click(...await b.evaluate(`(() => { const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()`));

export const ctrl = 2;
export const zoomIn = { key: "=", code: "Equal", keyCode: 187, modifiers: ctrl };
export const zoomOut = { key: "-", code: "Minus", keyCode: 189, modifiers: ctrl };

/// The native zelvora-script's state lines for a script.
export function runScript(script) {
  const r = spawnSync(nativeScript, [], { input: script, maxBuffer: 1 << 28 });
  assert.equal(r.status, 0, r.stderr.toString());
  return r.stdout.toString().trim().split("\n").map((l) => JSON.parse(l));
}

/// Waits until the page stands still at `position` (simulated ms) with its map drawn for it: no
/// frame pending, and the map's pixels the same on two reads a frame apart.
export async function heldAt(b, position) {
  await b.waitUntil(`zelvora.time().position === ${position} && !zelvora.time().playing && !zelvora.framePending()`, 60000);
  await b.waitUntil(`new Promise((done) => { const a = JSON.stringify(zelvora.mapPixels());
    requestAnimationFrame(() => requestAnimationFrame(() => done(a === JSON.stringify(zelvora.mapPixels())))); })`, 60000);
  return b.evaluate("zelvora.mapPixels()");
}

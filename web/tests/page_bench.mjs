// SPDX-License-Identifier: MIT
// Measures the browser page: in headless Chromium its size, the time to its first picture, the
// car's speed over 10 s, the CPU while the car crosses the field and while paused, the animation
// frames a paused page requests, and how a 50 MB recording is read; then, with a display (under
// Xvfb), a real Chromium window: the page's process tree, the car running with the time bar hidden
// and shown, beside an empty page that only requests animation frames and one that glides a
// car-sized box by a transform, taken in turns in one run. With ZELVORA_BENCH_BASE=OTHER_WEB_DIR
// (a baseline's build of the page) its two page turns are taken in the same rounds.
//   node page_bench.mjs WEB_DIR
import { spawn, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync, existsSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { Browser, keys } from "./cdp.mjs";
import { cpuOver, floorPage } from "./cpu_tree.mjs";

const webDir = resolve(process.argv[2] || "build-web");
const pageUrl = pathToFileURL(join(webDir, "index.html")).href;
if (!existsSync(join(webDir, "index.html"))) {
  console.error(`${webDir}/index.html is not built: make web`);
  process.exit(1);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const frameCounter = `(() => { window.__frames = 0; const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (f) => { ++window.__frames; return raf(f); }; })()`;

// ---- size: everything the page loads, the fonts included (not the Node build of the script) ----
const pageFiles = ["index.html", "page.css", "zelvora_core.js", "page_keys.js", "scene_painter.js",
  "page_main.js", "page_clock.js", "page_input.js", "page_replay.js", "page_spoken.js", "page_layout.js", "car_layer.js", "display_list.js",
  ...readdirSync(join(webDir, "pictures")).map((f) => `pictures/${f}`),
  ...readdirSync(join(webDir, "fonts")).filter((f) => !f.endsWith(".txt")).map((f) => `fonts/${f}`)];
const bytes = pageFiles.reduce((sum, f) => sum + statSync(join(webDir, f)).size, 0);
console.log(`page size: ${bytes} bytes (${(bytes / 1048576).toFixed(2)} MiB) in ${pageFiles.length} files, fonts included`);

const fmt = (pct) => Object.entries(pct).map(([k, v]) => `${k} ${v.toFixed(1)}%`).join(", ");

// ---- first picture ----
const firsts = [];
for (let i = 0; i < 5; ++i) {
  const b = await Browser.launch({ width: 1280, height: 900 });
  await b.navigate(pageUrl);
  await b.waitUntil("document.documentElement.dataset.ready === '1'");
  firsts.push(await b.evaluate("performance.getEntriesByName('zelvora-first-picture')[0].startTime"));
  await b.close();
}
firsts.sort((a, b) => a - b);
console.log(`first picture after opening (ms since navigation start, 5 runs): ${firsts.map((v) => v.toFixed(0)).join(" ")}; median ${firsts[2].toFixed(0)}`);

// ---- speed, CPU running, CPU and frames paused ----
const b = await Browser.launch({ width: 1280, height: 900 });
await b.page("Page.addScriptToEvaluateOnNewDocument", { source: frameCounter });
await b.navigate(pageUrl);
await b.waitUntil("document.documentElement.dataset.ready === '1'");
const read = () => b.evaluate("(() => { const s = JSON.parse(zelvora.state()); return { t: performance.now(), left: s.car.left, frames: window.__frames }; })()");
await sleep(2000);  // the page settles after its start
console.log(`waiting before the start: ${fmt(await cpuOver(b, 3000))}`);
await b.key(keys.space);
await sleep(500);
const a = await read();
const running = await cpuOver(b, 10000);
const z = await read();
const speed = ((z.left - a.left) / (z.t - a.t)) * 1000;
console.log(`car speed over ${((z.t - a.t) / 1000).toFixed(2)} s: ${speed.toFixed(1)} twips/s (${((speed / 700 - 1) * 100).toFixed(2)}% from 700); ${((z.frames - a.frames) / ((z.t - a.t) / 1000)).toFixed(1)} frames/s requested`);
console.log(`CPU while the car crosses the field (% of one core): ${fmt(running)}`);
await b.key(keys.space);
await sleep(300);
const p0 = await read();
const paused = await cpuOver(b, 5000);
const p1 = await read();
console.log(`paused: ${p1.frames - p0.frames} animation frames requested in 5 s; CPU ${fmt(paused)}`);
await b.close();

// ---- a 50 MB recording: the longest task while it is read, the memory after the stop ----
{
  const dir = mkdtempSync(join(tmpdir(), "zelvora-bench-"));
  const path = join(dir, "large.txt");
  writeFileSync(path, "key 32\n" + "advance 1\n".repeat(5000000));
  const longTasks = `window.__long = []; new PerformanceObserver((l) => __long.push(...l.getEntries().map((e) => e.duration))).observe({ type: "longtask", buffered: true });`;
  const r = await Browser.launch({ width: 1280, height: 900 });
  await r.page("Page.addScriptToEvaluateOnNewDocument", { source: longTasks });
  await r.navigate(pageUrl);
  await r.waitUntil("document.documentElement.dataset.ready === '1'");
  await r.page("HeapProfiler.enable");
  const memory = async () => {
    await r.page("HeapProfiler.collectGarbage");
    const { usedSize } = await r.page("Runtime.getHeapUsage");
    return usedSize + (await r.evaluate("zelvora.coreBytes()"));
  };
  const before = await memory();
  await r.evaluate("window.__long.length = 0");
  const t0 = Date.now();
  const { root } = await r.page("DOM.getDocument");
  const { nodeId } = await r.page("DOM.querySelector", { nodeId: root.nodeId, selector: "#replay-file" });
  await r.page("DOM.setFileInputFiles", { nodeId, files: [path] });
  await r.waitUntil("document.getElementById('status').textContent === 'Die Aufzeichnung wird abgespielt.'", 300000);
  const readMs = Date.now() - t0;
  const longest = Math.max(0, ...(await r.evaluate("window.__long")));
  const playing = await memory();
  await r.evaluate("document.getElementById('stop-replay').click()");
  await r.waitUntil("!zelvora.scene().replaying");
  const after = await memory();
  const mib = (v) => (v / 1048576).toFixed(1);
  console.log(`50 MB recording (5,000,000 lines): read in ${(readMs / 1000).toFixed(1)} s, longest task ${longest.toFixed(0)} ms; ` +
    `JS and core memory ${mib(before)} MiB before, ${mib(playing)} MiB while it plays, ${mib(after)} MiB after the stop`);
  await r.close();
  rmSync(dir, { recursive: true, force: true });
}

// ---- a real window: the page beside an empty animation loop, in turns ----
if (!process.env.DISPLAY) {
  console.log("no display: the real-window figures need one (make bench-web runs them under Xvfb)");
  process.exit(0);
}
const wm = spawnSync("sh", ["-c", "command -v openbox"]).status === 0 ? spawn("openbox", [], { stdio: "ignore" }) : null;
await sleep(500);
const emptyDir = mkdtempSync(join(tmpdir(), "zelvora-empty-"));
writeFileSync(join(emptyDir, "empty.html"), "<!DOCTYPE html><title>empty</title><script>requestAnimationFrame(function f() { requestAnimationFrame(f); });</script>");
const emptyUrl = pathToFileURL(join(emptyDir, "empty.html")).href;
writeFileSync(join(emptyDir, "floor.html"), floorPage);
const floorUrl = pathToFileURL(join(emptyDir, "floor.html")).href;
const baseDir = process.env.ZELVORA_BENCH_BASE ? resolve(process.env.ZELVORA_BENCH_BASE) : null;
const baseUrl = baseDir ? pathToFileURL(join(baseDir, "index.html")).href : null;
const urls = { empty: emptyUrl, floor: floorUrl, page: pageUrl, bar: pageUrl, basePage: baseUrl, baseBar: baseUrl };
const names = { empty: "empty animation loop", floor: "a car-sized box glided by a transform", page: "page, car running",
  bar: "page, car running, time bar shown", basePage: "baseline page, car running", baseBar: "baseline page, car running, time bar shown" };
const scenarios = ["empty", "floor", "page", "bar", ...(baseDir ? ["basePage", "baseBar"] : [])];
const treeCpu = (pct) => Object.values(pct).reduce((a, v) => a + v, 0);
const rounds = 3, seconds = 10;
const results = Object.fromEntries(scenarios.map((s) => [s, []]));
for (let round = 0; round < rounds; ++round) {
  for (const which of scenarios) {
    const w = await Browser.launch({ width: 1280, height: 900, headless: false });
    await w.navigate(urls[which]);
    if (which !== "empty" && which !== "floor") {
      await w.waitUntil("document.documentElement.dataset.ready === '1'");
      await sleep(1000);
      if (which === "bar" || which === "baseBar") {
        // The time bar shown while the car runs.
        await w.key(keys.t);
        await w.waitUntil("!document.getElementById('time-bar').hidden");
      }
      await w.key(keys.space);
    }
    await sleep(1500);
    const pct = await cpuOver(w, seconds * 1000);
    results[which].push(treeCpu(pct));
    console.log(`real window, round ${round + 1}, ${names[which]}: ${treeCpu(pct).toFixed(1)}% of a core (${fmt(pct)})`);
    await w.close();
  }
}
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const e = median(results.empty), f = median(results.floor);
const pageLine = (page, bar) => `page ${page.toFixed(1)}%: ${(page / f).toFixed(2)} times the gliding box, ${(page / e).toFixed(2)} times the empty loop; ` +
  `with the time bar ${bar.toFixed(1)}%: ${(bar / f).toFixed(2)} times the gliding box (${(bar / f - page / f >= 0 ? "+" : "")}${(bar / f - page / f).toFixed(2)}), ${(bar / e).toFixed(2)} times the empty loop`;
console.log(`real window, medians of ${rounds} turns of ${seconds} s: gliding box ${f.toFixed(1)}%, empty loop ${e.toFixed(1)}%; ` +
  pageLine(median(results.page), median(results.bar)));
if (baseDir) console.log(`real window, baseline (${baseDir}), same rounds: ${pageLine(median(results.basePage), median(results.baseBar))}`);
wm?.kill();
rmSync(emptyDir, { recursive: true, force: true });

// SPDX-License-Identifier: MIT
// Measures the browser page in headless Chromium: its size, the time to its first picture, the
// car's speed over 10 s, the renderer's CPU while the car crosses the field and while paused, and
// the animation frames a paused page requests.   node page_bench.mjs WEB_BUILD_DIR
import { readFileSync, readdirSync, statSync, existsSync } from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { Browser, keys } from "./cdp.mjs";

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
  "page_main.js", ...readdirSync(join(webDir, "pictures")).map((f) => `pictures/${f}`),
  ...readdirSync(join(webDir, "fonts")).filter((f) => !f.endsWith(".txt")).map((f) => `fonts/${f}`)];
const bytes = pageFiles.reduce((sum, f) => sum + statSync(join(webDir, f)).size, 0);
console.log(`page size: ${bytes} bytes (${(bytes / 1048576).toFixed(2)} MiB) in ${pageFiles.length} files, fonts included`);

/// CPU seconds used so far by the browser's processes of each type (from /proc).
function cpuByType(rootPid) {
  const tick = 100;  // USER_HZ on Linux
  const all = readdirSync("/proc").filter((d) => /^\d+$/.test(d));
  const parent = new Map(), type = new Map(), cpu = new Map();
  for (const pid of all) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parent.set(pid, fields[1]);
      cpu.set(pid, (Number(fields[11]) + Number(fields[12])) / tick);
      const cmd = readFileSync(`/proc/${pid}/cmdline`, "utf8");
      type.set(pid, (/--type=([a-z-]+)/.exec(cmd) || [null, "browser"])[1]);
    } catch { /* gone */ }
  }
  const inTree = (pid) => { for (let p = pid; p && p !== "0" && p !== "1"; p = parent.get(p)) if (p === String(rootPid)) return true; return false; };
  const out = {};
  for (const [pid, seconds] of cpu) if (inTree(pid)) out[type.get(pid)] = (out[type.get(pid)] || 0) + seconds;
  return out;
}

async function cpuOver(b, ms) {
  const before = cpuByType(b.child.pid);
  await sleep(ms);
  const after = cpuByType(b.child.pid);
  const pct = {};
  for (const k of Object.keys(after)) pct[k] = ((after[k] - (before[k] || 0)) / (ms / 1000)) * 100;
  return pct;
}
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

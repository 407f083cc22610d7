// SPDX-License-Identifier: MIT
// The chart in the page after a jump in a ten-minute drive (the same drive as the native
// benchmark's, opened as a recording): from the core's drawing to the painted canvas, timed in the
// page; a paused page's frames; and the site's size with the chart. With a display (under Xvfb),
// a real Chromium window: the car running with the chart shown, beside the same page without it
// and a car-sized box glided by the compositor, taken in turns. With ZELVORA_BENCH_BASE=OTHER_WEB_DIR
// (a baseline's build of the page) its two page turns are taken in the same rounds.
//   node chart_bench.mjs WEB_DIR
import { spawn, spawnSync } from "node:child_process";
import { mkdtempSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { Browser, keys } from "./cdp.mjs";
import { floorPage, treeCpuOver } from "./cpu_tree.mjs";
import { drive, tenMinutes } from "./ten_minute_drive.mjs";

const webDir = resolve(process.argv[2] || "build-web");

function bytes(dir) {
  let sum = 0;
  for (const name of readdirSync(dir)) {
    const p = join(dir, name), s = statSync(p);
    sum += s.isDirectory() ? bytes(p) : s.size;
  }
  return sum;
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const b = await Browser.launch({ width: 1280, height: 720, scale: 1 });
try {
  await b.navigate(pathToFileURL(join(webDir, "index.html")).href);
  await b.waitUntil("document.documentElement.dataset.ready === '1'");
  await b.evaluate(`zelvora.replay(${JSON.stringify(drive())})`);
  await b.waitUntil("zelvora.scene().replaying");
  await b.evaluate(`zelvora.seek(${tenMinutes})`);
  await b.evaluate("zelvora.showChart(true)");
  const costs = [];
  for (let i = 0; i < 30; ++i) {
    await b.evaluate(`zelvora.seek(${Math.floor(((i * 7919) % 1000) / 1000 * tenMinutes)})`);
    costs.push(await b.evaluate("zelvora.chartCost()"));
  }
  console.log(`chart after a jump in a ten-minute drive (its cursor moved): median ${median(costs).toFixed(1)} ms, max ${Math.max(...costs).toFixed(1)} ms`);
  // Drawn whole: the other value scale each time (as a take-over or a new size draws it).
  const whole = [];
  for (let i = 0; i < 30; ++i) {
    await b.evaluate("document.querySelector('.zv-chart-header button').click()");
    whole.push(await b.evaluate("zelvora.chartCost()"));
  }
  console.log(`chart drawn whole at a moment of that drive: median ${median(whole).toFixed(1)} ms, max ${Math.max(...whole).toFixed(1)} ms`);
} finally {
  await b.close();
}
console.log(`the site with the chart: ${(bytes(webDir) / 1048576).toFixed(2)} MiB`);

// ---- a real window: the car running with the chart and without it, in turns ----
if (process.env.DISPLAY) {
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  const wm = spawnSync("sh", ["-c", "command -v openbox"]).status === 0 ? spawn("openbox", [], { stdio: "ignore" }) : null;
  await sleep(500);
  const dir = mkdtempSync(join(tmpdir(), "zelvora-floor-"));
  writeFileSync(join(dir, "floor.html"), floorPage);
  const pageUrl = pathToFileURL(join(webDir, "index.html")).href;
  const baseDir = process.env.ZELVORA_BENCH_BASE ? resolve(process.env.ZELVORA_BENCH_BASE) : null;
  const baseUrl = baseDir ? pathToFileURL(join(baseDir, "index.html")).href : null;
  const urls = { floor: pathToFileURL(join(dir, "floor.html")).href, page: pageUrl, chart: pageUrl, basePage: baseUrl, baseChart: baseUrl };
  const names = { floor: "a car-sized box glided by a transform", page: "page, car running", chart: "page, car running, chart shown",
    basePage: "baseline page, car running", baseChart: "baseline page, car running, chart shown" };
  const rounds = 3, seconds = 10;
  const results = { floor: [], page: [], chart: [], ...(baseDir ? { basePage: [], baseChart: [] } : {}) };
  for (let round = 0; round < rounds; ++round) {
    for (const which of Object.keys(results)) {
      const w = await Browser.launch({ width: 1280, height: 900, headless: false });
      await w.navigate(which === "floor" ? urls.floor : `${urls[which]}?no-explanation`);
      if (which !== "floor") {
        await w.waitUntil("document.documentElement.dataset.ready === '1'");
        await sleep(1000);
        if (which === "chart" || which === "baseChart") {
          await w.key({ key: "g", code: "KeyG", keyCode: 71, text: "g" });
          await w.waitUntil("!document.getElementById('chart-panel').hidden");
        }
        await w.key(keys.space);
      }
      await sleep(1500);
      const pct = await treeCpuOver(w, seconds * 1000);
      results[which].push(pct);
      console.log(`real window, round ${round + 1}, ${names[which]}: ${pct.toFixed(1)}% of a core`);
      await w.close();
    }
  }
  const f = median(results.floor);
  const pageLine = (p, c) => `page ${p.toFixed(1)}% (${(p / f).toFixed(2)} times the box); with the chart ${c.toFixed(1)}% ` +
    `(${(c / f).toFixed(2)} times the box, ${(c / f - p / f >= 0 ? "+" : "")}${(c / f - p / f).toFixed(2)})`;
  console.log(`real window, medians of ${rounds} turns of ${seconds} s: gliding box ${f.toFixed(1)}%; ` +
    pageLine(median(results.page), median(results.chart)));
  if (baseDir) console.log(`real window, baseline (${baseDir}), same rounds: ${pageLine(median(results.basePage), median(results.baseChart))}`);
  wm?.kill();
  rmSync(dir, { recursive: true, force: true });
}

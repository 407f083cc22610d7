// SPDX-License-Identifier: MIT
// The chart in the page after a jump in a ten-minute drive (the same drive as the native
// benchmark's, opened as a recording): from the core's drawing to the painted canvas, timed in the
// page; a paused page's frames; and the site's size with the chart.   node chart_bench.mjs WEB_DIR
import { readdirSync, statSync } from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { Browser } from "./cdp.mjs";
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

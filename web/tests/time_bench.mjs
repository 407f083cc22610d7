// SPDX-License-Identifier: MIT
// Going back in the page, in headless Chromium: a ten-minute drive (running throughout, a turn, a
// change of direction or a reset every 1 to 6 s) opened as a recording, then the first jump (no
// checkpoints yet: the whole drive runs), jumps to random moments and steps back, each timed in
// the page from the call to the painted map.   node time_bench.mjs WEB_DIR
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { Browser } from "./cdp.mjs";
import { drive, tenMinutes } from "./ten_minute_drive.mjs";

const webDir = resolve(process.argv[2] || "build-web");

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const b = await Browser.launch({ width: 1280, height: 900, scale: 1 });
try {
  await b.navigate(pathToFileURL(join(webDir, "index.html")).href);
  await b.waitUntil("document.documentElement.dataset.ready === '1'");
  await b.evaluate(`zelvora.replay(${JSON.stringify(drive())})`);
  await b.waitUntil("zelvora.scene().replaying");
  const timed = (call) => b.evaluate(`(() => { const t0 = performance.now(); ${call}; return performance.now() - t0; })()`);
  const first = await timed(`zelvora.seek(${tenMinutes})`);
  const jumps = [];
  for (let i = 0; i < 30; ++i) jumps.push(await timed(`zelvora.seek(${Math.floor(((i * 7919) % 1000) / 1000 * tenMinutes)})`));
  await timed(`zelvora.seek(${tenMinutes / 2})`);
  const steps = [];
  for (let i = 0; i < 30; ++i) steps.push(await timed("zelvora.stepBack()"));
  console.log(`first jump in a replay (the whole ten minutes run): ${first.toFixed(1)} ms`);
  console.log(`jump to any moment: median ${median(jumps).toFixed(1)} ms, max ${Math.max(...jumps).toFixed(1)} ms`);
  console.log(`step back: median ${median(steps).toFixed(1)} ms, max ${Math.max(...steps).toFixed(1)} ms`);
} finally {
  await b.close();
}

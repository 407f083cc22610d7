import { spawn, spawnSync } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { Browser, keys } from "./cdp.mjs";
import { floorPage, treeCpuOver } from "./cpu_tree.mjs";
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const wm = spawnSync("sh", ["-c", "command -v openbox"]).status === 0 ? spawn("openbox", [], { stdio: "ignore" }) : null;
await sleep(500);
const dir = mkdtempSync(join(tmpdir(), "zelvora-floor-"));
writeFileSync(join(dir, "floor.html"), floorPage);
const turns = JSON.parse(process.argv[2]);  // [[name, dir or "floor", chart?], ...]
const results = Object.fromEntries(turns.map((t) => [t[0], []]));
const rounds = Number(process.env.ROUNDS || 3);
for (let round = 0; round < rounds; ++round) for (const [name, d, chart] of turns) {
  const w = await Browser.launch({ width: 1280, height: 900, headless: false });
  await w.navigate(d === "floor" ? pathToFileURL(join(dir, "floor.html")).href : pathToFileURL(join(d, "index.html")).href + "?no-explanation");
  if (d !== "floor") {
    await w.waitUntil("document.documentElement.dataset.ready === '1'");
    await sleep(1000);
    if (chart) { await w.key({ key: "g", code: "KeyG", keyCode: 71, text: "g" }); await w.waitUntil("!document.getElementById('chart-panel').hidden"); }
    await w.key(keys.space);
  }
  await sleep(1500);
  const pct = await treeCpuOver(w, 10000);
  results[name].push(pct);
  console.log(`round ${round + 1} ${name}: ${pct.toFixed(1)}%`);
  await w.close();
}
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const f = median(results.floor);
for (const [name] of turns) console.log(`${name}: median ${median(results[name]).toFixed(1)}% = ${(median(results[name]) / f).toFixed(2)} x floor`);
wm?.kill();

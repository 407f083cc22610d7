// SPDX-License-Identifier: MIT
// The chart in the page and its SVG: zelvora-script --svg the same bytes natively and in
// WebAssembly; the page's Verlauf speichern the same bytes as zelvora-script --svg of the page's
// own recording; the chart, the scene and the time bar side by side at 1280x720, none over
// another; a click on the chart and the slider at the same moment give the same state line; G and
// the toolbar's button show and hide it, and G never reaches the model.
//   node chart_test.mjs WEB_BUILD_DIR NATIVE_SCRIPT
import { spawnSync } from "node:child_process";
import { existsSync, readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { Browser, chromiumPath, emulateTouch, keys, tap } from "./cdp.mjs";

const [webDir, native] = process.argv.slice(2);
const site = join(webDir, "site");
const wasm = join(webDir, "zelvora-script.js");
if (!existsSync(join(site, "index.html")) || !existsSync(wasm)) {
  console.log(`SKIP: ${webDir} is not built (make web builds it)`);
  process.exit(77);
}

let failures = 0;
function check(what, ok, detail = "") {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${ok || !detail ? "" : ": " + detail}`);
  if (!ok) ++failures;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const run = (command, args, input) => {
  const r = spawnSync(command, args, { input, maxBuffer: 1 << 28 });
  return { out: r.stdout.toString("utf8"), err: r.stderr.toString("utf8"), status: r.status };
};

// ---- the SVG, natively and in WebAssembly ------------------------------------------------------
const examples = fileURLToPath(new URL("../../tests/scripts/", import.meta.url));
const scripts = {};
for (const name of readdirSync(examples).filter((f) => f.endsWith(".script")).sort())
  scripts[name] = readFileSync(join(examples, name), "utf8");
let turns = "key 32\n";
for (let i = 0; i < 400; ++i) turns += `key ${[37, 39, 38, 40, 38][i % 5]}\nadvance ${150 + ((i * 7919) % 1400)}\n`;
scripts["a long drive with turns"] = turns;
for (const [name, script] of Object.entries(scripts)) {
  for (const option of ["--svg", "--svg-log"]) {
    const a = run(native, [option], script), b = run(process.execPath, [wasm, option], script);
    check(`${name} ${option}: the same bytes natively and in WebAssembly`,
      a.out === b.out && a.err === b.err && a.status === b.status && a.out.startsWith("<?xml"),
      `${a.out.length} / ${b.out.length} bytes, status ${a.status} / ${b.status}`);
  }
}

// ---- the page ------------------------------------------------------------------------------
if (!chromiumPath()) {
  console.log("SKIP: the page's part needs chromium");
  process.exit(failures ? 1 : 0);
}
const url = pathToFileURL(join(site, "index.html")).href;
const g = { key: "g", code: "KeyG", keyCode: 71, text: "g" };
const b = await Browser.launch({ width: 1280, height: 720 });
try {
  await b.navigate(url);
  await b.waitUntil("document.documentElement.dataset.ready === '1'");
  // Without touch controls the toolbar says how to start, and its ▶ starts as Space does.
  check("the start hint shows before the start",
    await b.evaluate("!document.getElementById('start-hint').hidden && document.getElementById('start-hint').textContent.trim()") ===
      "Leertaste oder ▶ startet");
  const play = await b.evaluate("(() => { const r = document.getElementById('start-button').getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()");
  await b.click(play[0], play[1]);
  await b.waitUntil("zelvora.time().interval > 0");
  await b.waitUntil("document.getElementById('start-hint').hidden");
  check("▶ starts the demo as Space does, and the hint goes", /^key 32$/m.test(await b.evaluate("zelvora.recording()")));
  check("the keys are the scene's again", await b.evaluate("document.activeElement.id") === "scene");
  await b.waitUntil("zelvora.time().position >= 2500", 30000);
  await b.key(keys.right);
  await b.waitUntil("zelvora.time().position >= 12000", 40000);
  await b.key(keys.space);
  await b.key(keys.t);
  await b.key(g);
  await b.waitUntil("!document.getElementById('chart-panel').hidden");
  check("G shows the chart, and the toolbar's button says so",
    await b.evaluate("document.getElementById('chart-toggle').getAttribute('aria-pressed')") === "true");

  // Running with the chart: it is painted anew only where it changed (the curves' new ends, the
  // ratios, the cursor's places), and after every interval it is the chart painted whole but for
  // antialiasing (the browser's rasteriser sets a line's edge pixels a little differently where it
  // is clipped): no pixel off by more than 96 of 255 (a curve left out or left behind is off by
  // 160 and more at its middle), at most one in a thousand.
  await b.key(keys.space);
  let last = await b.evaluate("zelvora.time().interval");
  const seen = [];
  while (seen.length < 12) {
    await b.waitUntil(`zelvora.time().interval > ${last}`);
    const [interval, d] = await b.evaluate("[zelvora.time().interval, zelvora.chartDifferingFromWhole()]");
    last = interval;
    seen.push(d);
  }
  await b.key(keys.space);
  check("running, the chart painted where it changed is the chart painted whole (12 intervals)",
    seen.every((d) => d.most <= 96 && d.differing <= d.pixels / 1000), JSON.stringify(seen.filter((d) => d.differing)).slice(0, 300));

  // Side by side, none over another, the whole scene showing.
  const boxes = await b.evaluate(`(() => {
    const r = (id) => { const b = document.getElementById(id).getBoundingClientRect(); return [b.left, b.top, b.right, b.bottom]; };
    return { stage: r("stage"), chart: r("chart-panel"), bar: r("time-bar"), scale: zelvora.scale() };
  })()`);
  const overlap = (a, c) => a[0] < c[2] - 0.5 && c[0] < a[2] - 0.5 && a[1] < c[3] - 0.5 && c[1] < a[3] - 0.5;
  check("the chart, the scene and the time bar do not overlap at 1280x720",
    !overlap(boxes.stage, boxes.chart) && !overlap(boxes.stage, boxes.bar) && !overlap(boxes.chart, boxes.bar),
    JSON.stringify(boxes));
  check("all three inside 1280x720", [boxes.stage, boxes.chart, boxes.bar].every((r) => r[2] <= 1280.5 && r[3] <= 720.5),
    JSON.stringify(boxes));
  // The design's content is 1024 x 747 pixels; at the view's scale it fits the stage left to it.
  const fits = await b.evaluate(`(() => {
    const s = document.getElementById("stage");
    return [zelvora.scale(), s.clientWidth, s.clientHeight, s.classList.contains("scrolls")];
  })()`);
  check("the whole scene shows in the room the chart leaves",
    !fits[3] && fits[0] * 1024 <= fits[1] + 0.5 && fits[0] * 747 <= fits[2] + 0.5 && fits[0] > 0.8, JSON.stringify(fits));

  // A click on the chart, and the slider at the same moment: the same state line.
  const canvasBox = await b.evaluate(`(() => { const r = document.querySelector(".zv-chart-canvas").getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()`);
  for (const f of [0.3, 0.62, 0.95]) {
    const x = canvasBox[0] + canvasBox[2] * f, y = canvasBox[1] + canvasBox[3] * 0.5;
    await b.click(x, y);
    await b.waitUntil("!zelvora.framePending()");
    const byChart = await b.evaluate("JSON.stringify([zelvora.time().position, zelvora.state()])");
    const [moment] = JSON.parse(byChart);
    await b.evaluate(`zelvora.seek(0)`);
    await b.evaluate(`(() => { const s = document.querySelector(".zv-tb-slider"); s.value = String(${moment});
      s.dispatchEvent(new Event("input", { bubbles: true })); s.dispatchEvent(new Event("change", { bubbles: true })); })()`);
    await b.waitUntil(`zelvora.time().position === ${moment}`);
    const bySlider = await b.evaluate("JSON.stringify([zelvora.time().position, zelvora.state()])");
    check(`a click on the chart at ${f} of its width and the slider at ${moment} ms: the same state line`,
      byChart === bySlider && moment > 0, `${byChart.slice(0, 120)} / ${bySlider.slice(0, 120)}`);
  }

  // Verlauf speichern: the core's SVG, the same bytes as zelvora-script --svg of the page's drive.
  const svg = await b.evaluate("zelvora.chartSvg()");
  const recording = await b.evaluate("zelvora.recording()");
  const headless = run(native, ["--svg"], recording);
  check("the page's SVG is zelvora-script --svg of its own recording, byte for byte",
    svg === headless.out && svg.includes("81-mal so viele"), `${svg.length} / ${headless.out.length} bytes`);

  // The series as a table for a screen reader: a row every 10 s, in the accessibility tree too.
  await b.evaluate(`zelvora.seek(${0})`);
  const rows = await b.evaluate("document.querySelectorAll('#chart-table tbody tr').length");
  const duration = await b.evaluate("zelvora.time().duration");
  check("the table has a row every 10 s of the drive", rows === Math.floor(duration / 10000), `${rows} rows, ${duration} ms`);
  const { nodes } = await b.page("Accessibility.getFullAXTree");
  const axTable = nodes.find((n) => n.role?.value === "table" && /Verlauf als Tabelle/.test(n.name?.value ?? ""));
  check("the accessibility tree has the table with its caption", !!axTable);

  await b.key(g);
  await b.waitUntil("document.getElementById('chart-panel').hidden");
  check("G hides it again", true);

  // E: the legend and the explanation in the chart's room, beside the scene.
  await b.key({ key: "e", code: "KeyE", keyCode: 69, text: "e" });
  await b.waitUntil("!document.getElementById('legend-panel').hidden");
  const legend = await b.evaluate(`(() => {
    const r = (id) => { const b = document.getElementById(id).getBoundingClientRect(); return [b.left, b.top, b.right, b.bottom]; };
    return { stage: r("stage"), legend: r("legend-panel"), words: document.querySelector("#legend-panel .visually-hidden").textContent };
  })()`);
  check("E shows the explanation beside the scene, over none of it", !overlap(legend.stage, legend.legend) &&
    legend.legend[2] <= 1280.5, JSON.stringify(legend).slice(0, 200));
  check("the explanation speaks German, for a screen reader too",
    ["Leiterknoten", "Zentraler Ansatz (extrem):", "81-mal so viele"].every((w) => legend.words.includes(w)));
  await b.key(g);
  check("the chart shows in its place", await b.evaluate("document.getElementById('legend-panel').hidden && !document.getElementById('chart-panel').hidden"));
  await b.key(g);
  check("G and E are no keys of the model", !/^key (71|69)$/m.test(await b.evaluate("zelvora.recording()")));
} finally {
  await b.close();
}
// At ratios whose CSS pixels are no whole device pixels, the cursor's layer still lies on the
// device pixels where the chart painted whole has it, and the canvas under it is that chart but
// for antialiasing, after every interval of a running drive.
for (const scale of [1.25, 1.5]) {
  const r = await Browser.launch({ width: 1280, height: 720, scale });
  try {
    await r.navigate(url + "?no-explanation");
    await r.waitUntil("document.documentElement.dataset.ready === '1'");
    await r.key(g);
    await r.waitUntil("!document.getElementById('chart-panel').hidden");
    await r.key(keys.space);
    let last = await r.evaluate("zelvora.time().interval");
    const seen = [];
    while (seen.length < 8) {
      await r.waitUntil(`zelvora.time().interval > ${last}`);
      const [interval, d] = await r.evaluate("[zelvora.time().interval, zelvora.chartDifferingFromWhole()]");
      last = interval;
      seen.push(d);
    }
    check(`at ratio ${scale}, running, the canvas and the cursor's layer are the chart painted whole (8 intervals)`,
      seen.every((d) => d.most <= 96 && d.differing <= d.pixels / 1000), JSON.stringify(seen.filter((d) => d.differing)).slice(0, 300));
  } finally {
    await r.close();
  }
}
// The first visit explains the two approaches once, beside the scene and over none of it; the next
// visit does not; ?no-explanation keeps it closed and remembers nothing.
const f = await Browser.launch({ width: 1280, height: 720, firstVisit: true });
try {
  const open = async (address) => {
    await f.navigate(address);
    await f.waitUntil("document.documentElement.dataset.ready === '1'");
    return f.evaluate(`(() => {
      const r = (id) => { const b = document.getElementById(id).getBoundingClientRect(); return [b.left, b.top, b.right, b.bottom]; };
      return { shown: !document.getElementById("legend-panel").hidden, stage: r("stage"), legend: r("legend-panel"),
        seen: localStorage.getItem("zelvora-explanation-seen") };
    })()`);
  };
  const kept = await open(url + "?no-explanation");
  check("?no-explanation keeps the first visit's explanation closed", !kept.shown && kept.seen === null, JSON.stringify(kept));
  const first = await open(url);
  const overlap = (a, c) => a[0] < c[2] - 0.5 && c[0] < a[2] - 0.5 && a[1] < c[3] - 0.5 && c[1] < a[3] - 0.5;
  check("the first visit shows the explanation beside the scene, over none of it",
    first.shown && first.seen === "1" && !overlap(first.stage, first.legend) && first.legend[2] <= 1280.5, JSON.stringify(first));
  await f.evaluate("document.querySelector('#legend-panel .zv-chart-close').click()");
  check("its × closes it", await f.evaluate("document.getElementById('legend-panel').hidden"));
  check("the next visit does not show it again", !(await open(url)).shown);
} finally {
  await f.close();
}
// By touch on a phone on its side: two fingers zoom the scene and press nothing; Beenden ends the
// demo and Neu starten starts it anew; the chart's room scrolls where it is low.
// (Files may read files: the scene's canvas, with its pictures, can be read back.)
const p = await Browser.launch({ width: 844, height: 390, scale: 3, extraArgs: ["--allow-file-access-from-files"] });
try {
  await emulateTouch(p, 844, 390, 3);
  await p.navigate(url);
  await p.waitUntil("document.documentElement.dataset.ready === '1'");
  check("no start hint where the touch controls show", await p.evaluate("document.getElementById('start-hint').hidden"));
  const mid = await p.evaluate("(() => { const r = document.getElementById('scene').getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()");
  const before = await p.evaluate("zelvora.scale()");
  const touch = (type, pts) => p.page("Input.dispatchTouchEvent", { type, touchPoints: pts.map(([x, y], id) => ({ x, y, id })) });
  await touch("touchStart", [[mid[0] - 20, mid[1]], [mid[0] + 20, mid[1]]]);
  for (let d = 24; d <= 60; d += 6) await touch("touchMove", [[mid[0] - d, mid[1]], [mid[0] + d, mid[1]]]);
  await touch("touchEnd", []);
  await p.waitUntil(`zelvora.scale() > ${before}`);
  check("two fingers spread zoom the scene in", true);
  check("a pinch presses nothing", !/^press /m.test(await p.evaluate("zelvora.recording()")));
  await tap(p, "pad-end");
  await p.waitUntil("zelvora.scene().closed && !document.getElementById('ended').hidden");
  check("Beenden ends the demo by touch", true);
  await tap(p, "restart");
  await p.waitUntil("!zelvora.scene().closed");
  check("Neu starten starts it anew by touch", true);
  // Zellen zeigen reveals the cells as a click on the band does; then it hides them and shows them
  // again in the view only (the picture back pixel for pixel), and its words say which.
  const reveal = "document.getElementById('pad-reveal').textContent";
  check("Zellen zeigen before the cells show", await p.evaluate(reveal) === "Zellen zeigen");
  await tap(p, "pad-reveal");
  await p.waitUntil(`${reveal} === "Zellen ausblenden"`);
  const presses = (await p.evaluate("zelvora.recording()")).match(/^press 1 /gm)?.length ?? 0;
  const withCells = await p.evaluate("zelvora.canvasPng()");
  await tap(p, "pad-reveal");
  await p.waitUntil(`${reveal} === "Zellen zeigen"`);
  check("Zellen ausblenden hides the cells again", await p.evaluate("zelvora.canvasPng()") !== withCells);
  await tap(p, "pad-reveal");
  await p.waitUntil(`${reveal} === "Zellen ausblenden"`);
  check("and Zellen zeigen shows them, pixel for pixel", await p.evaluate("zelvora.canvasPng()") === withCells);
  check("only the reveal is a press of the model",
    presses >= 1 && ((await p.evaluate("zelvora.recording()")).match(/^press 1 /gm)?.length ?? 0) === presses);
  // The keys' help opens at its top, though its focus is on the close button at its end.
  await tap(p, "time-toggle");
  await p.waitUntil("!document.getElementById('time-bar').hidden");
  await p.evaluate("document.querySelector('#time-bar button[aria-label=\\'Hilfe zu den Tasten\\']').click()");
  await p.waitUntil("document.getElementById('zv-help')?.open === true");
  const help = await p.evaluate("(() => { const h = document.getElementById('zv-help'); return [h.scrollTop, h.scrollHeight, h.clientHeight]; })()");
  check("the help opens at its top on a phone on its side", help[0] === 0 && help[1] > help[2], JSON.stringify(help));
  await p.evaluate("document.getElementById('zv-help').close()");
  await tap(p, "time-toggle");

  // The explanation by touch shows the on-screen controls as they look, each with what it does.
  await tap(p, "legend-toggle");
  await p.waitUntil("!document.getElementById('legend-panel').hidden");
  const looks = await p.evaluate(`[...document.querySelectorAll(".zv-legend-controls dt button")].map((b) => b.textContent)`);
  check("the explanation shows the on-screen controls as they look", ["Start / Pause", await p.evaluate(reveal), "Auto zurück", "Beenden"]
    .every((t) => looks.includes(t)) && looks.length === 8, JSON.stringify(looks));
  await tap(p, "chart-toggle");
  await p.waitUntil("!document.getElementById('chart-panel').hidden");
  const room = await p.evaluate("(() => { const s = document.querySelector('.zv-chart-scroll'); return [s.clientHeight, s.scrollHeight]; })()");
  check("a low room scrolls the chart, its plots kept readable", room[1] > room[0], JSON.stringify(room));
  // Scrolled, the cursor's layer goes with the chart under it.
  await p.evaluate("document.querySelector('.zv-chart-scroll').scrollTop = 120");
  await p.waitUntil("document.querySelector('.zv-chart-scroll').scrollTop > 0");
  const scrolled = await p.evaluate("zelvora.chartDifferingFromWhole()");
  check("scrolled, the chart and its cursor's layer are the chart painted whole",
    scrolled.most <= 96 && scrolled.differing <= scrolled.pixels / 1000, JSON.stringify(scrolled));
} finally {
  await p.close();
}

if (failures) {
  console.log(`${failures} failed`);
  process.exit(1);
}
console.log("all chart checks passed");

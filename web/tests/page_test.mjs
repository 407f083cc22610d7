// SPDX-License-Identifier: MIT
// The browser page in headless Chromium, driven over the DevTools protocol with real key and mouse
// events: its picture against the desktop window's, the car under real keys, a downloaded
// recording replayed by zelvora-script, the end and the new start, the zoom keys, axe-core.
//   node page_test.mjs WEB_BUILD_DIR NATIVE_ZELVORA_SCRIPT [DESKTOP_RENDER ZELVORA_DEMO]
// Exits 77 (skipped) when the page or the browser is missing.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, truncateSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { Browser, chromiumPath, emulateTouch, keys, tap, tapOn } from "./cdp.mjs";
import { readPng } from "./png.mjs";

const [buildDir, nativeScript, desktopRender, desktopDemo] = process.argv.slice(2).map((p) => p && resolve(p));
// The build folder of the page holds the site in site/; a site folder itself (build-web/) works too.
const webDir = existsSync(join(buildDir, "site", "index.html")) ? join(buildDir, "site") : buildDir;
const index = join(webDir, "index.html");
if (!existsSync(index)) {
  console.log(`SKIP: ${index} is not built (make web builds it)`);
  process.exit(77);
}
if (!chromiumPath()) {
  console.log("SKIP: chromium is not installed (make web installs it as root)");
  process.exit(77);
}
const pageUrl = pathToFileURL(index).href;
const axePath = join(import.meta.dirname ?? new URL(".", import.meta.url).pathname, "node_modules/axe-core/axe.min.js");

/// Counts the animation frames the page requests, from before its own scripts run.
const frameCounter = `(() => { window.__frames = 0; const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (f) => { ++window.__frames; return raf(f); };
  window.__prevented = []; window.addEventListener("keydown", (e) => window.__prevented.push([e.key, e.defaultPrevented])); })()`;

async function openPage({ width = 1280, height = 900, scale = 1, query = "", touch = false } = {}) {
  const b = await Browser.launch({ width, height, scale });
  if (touch) await emulateTouch(b, width, height, scale);
  await b.page("Page.addScriptToEvaluateOnNewDocument", { source: frameCounter });
  await b.navigate(pageUrl + query);
  await b.waitUntil("document.documentElement.dataset.ready === '1'");
  return b;
}

/// Opens a file through the page's own "Aufzeichnung abspielen" file field.
async function openRecording(b, path) {
  const { root } = await b.page("DOM.getDocument");
  const { nodeId } = await b.page("DOM.querySelector", { nodeId: root.nodeId, selector: "#replay-file" });
  await b.page("DOM.setFileInputFiles", { nodeId, files: [path] });
}

const state = async (b) => JSON.parse(await b.evaluate("zelvora.state()"));
const stageTop = (b) => b.evaluate("document.getElementById('stage').getBoundingClientRect().top");

function runScript(script) {
  const r = spawnSync(nativeScript, [], { input: script, maxBuffer: 1 << 28 });
  assert.equal(r.status, 0, r.stderr.toString());
  return r.stdout.toString().trim().split("\n").map((l) => JSON.parse(l));
}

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
          // A replay shows the time bar: the stage is measured below it. A click on the title after
          // the key, so that the scene's focus (given it after the file chooser) is not drawn.
          await b.key(keys.t);
          await b.click(20, 12);
          const top = await stageTop(b);
          await b.page("Emulation.setDeviceMetricsOverride", { width: 1152, height: 831 + top, deviceScaleFactor: ratio, mobile: false });
          await b.waitUntil("document.getElementById('stage').clientHeight === 831 && zelvora.scale() === 1");
          await openRecording(b, join(dir, "still.txt"));
          await b.waitUntil("document.getElementById('status').textContent === 'Die Aufzeichnung wird abgespielt.'");
          await b.waitUntil("!zelvora.scene().replaying && !zelvora.framePending()");
          const { data } = await b.page("Page.captureScreenshot", { format: "png", clip: { x: 0, y: top, width: 1152, height: 831, scale: 1 } });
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

test("real keys start, turn and pause the car, and the page's figures agree with the model", async () => {
  const b = await openPage();
  try {
    await b.key(keys.space);
    await b.waitUntil("JSON.parse(zelvora.state()).intervalCount >= 4");
    await b.key(keys.left);
    await b.waitUntil("JSON.parse(zelvora.state()).carAngle === 30");
    await b.key(keys.down);
    await b.waitUntil("JSON.parse(zelvora.state()).carDirection === -1");
    await b.key(keys.up);
    await b.key(keys.space);
    await b.waitUntil("!zelvora.framePending()");
    const paused = await state(b);
    assert.equal(paused.timers.tmrCar, false);
    assert.equal(paused.timers.tmrSystem, false);
    assert.ok(paused.car.left > 20, "the car moved");

    // Paused, the page requests no frame at all, and the car stays where it is.
    const frames = await b.evaluate("window.__frames");
    await new Promise((r) => setTimeout(r, 400));
    assert.equal(await b.evaluate("window.__frames"), frames);
    assert.deepEqual((await state(b)).car, paused.car);

    // The arrows and Space never reach the page's own scrolling.
    const prevented = await b.evaluate("window.__prevented");
    assert.ok(prevented.length >= 5);
    for (const [key, done] of prevented) assert.equal(done, true, `${key} was left to the browser`);

    // The figures as text, named by their approach and row, with the model's values.
    const spoken = await b.evaluate("[...document.querySelectorAll('#figure-list li')].map((li) => li.textContent)");
    const l = paused.labels;
    for (const [i, approach] of ["Zentraler Ansatz (extrem)", "Verteilter Ansatz (VE-VIR)"].entries()) {
      assert.ok(spoken.includes(`${approach}, Multi-Hop an Basis: ${l.lblBase[i]}`), spoken.join(" | "));
      assert.ok(spoken.includes(`${approach}, Intern an Nachbarn: ${l.lblInternal[i]}`));
      assert.ok(spoken.includes(`${approach}, Aktive Knoten: ${l.lblActive[i]}`));
      assert.ok(spoken.includes(`${approach}, Knoten in Standby: ${l.lblStandby[i]}`));
    }
    assert.ok(spoken.includes(`Anzahl Messungen: ${l.lblIntervals}`));
    const description = await b.evaluate("document.getElementById('field-description').textContent");
    assert.match(description, new RegExp(`Zelle ${paused.currentCell + 1}, Leiterknoten ${paused.leaderNode + 1}, nächster Knoten ${paused.lastNearest + 1}`));
  } finally {
    await b.close();
  }
});

test("a stall of the page longer than 250 ms is skipped, not caught up: the car does not leap", async () => {
  const b = await openPage();
  try {
    await b.key(keys.space);
    await b.waitUntil("JSON.parse(zelvora.state()).intervalCount >= 2");
    const read = "(() => ({ real: performance.now(), simulated: zelvora.simulatedNow(), left: JSON.parse(zelvora.state()).car.left }))()";
    const before = await b.evaluate(read);
    // The debugger holds the page's script for a second: no frame runs meanwhile.
    await b.page("Debugger.enable");
    // Listening before asking: the event may come in the same read as the answer to the pause.
    const paused = b.waitFor("Debugger.paused");
    await b.page("Debugger.pause");
    await paused;
    await new Promise((r) => setTimeout(r, 1000));
    await b.page("Debugger.resume");
    await b.page("Debugger.disable");
    await b.waitUntil(`zelvora.simulatedNow() > ${before.simulated + 100}`);
    const after = await b.evaluate(read);
    const real = after.real - before.real, simulated = after.simulated - before.simulated;
    assert.ok(real >= 1000, `real ${real} ms`);
    assert.ok(simulated <= real - 750, `simulated ${simulated} ms of ${real} ms real: the stall was caught up`);
    // The car moved with the simulated time only, 7 twips a tick.
    assert.ok(after.left - before.left <= (simulated / 10 + 1) * 7, `${after.left - before.left} twips in ${simulated} ms`);
  } finally {
    await b.close();
  }
});

test("a recording downloaded from the page replays in zelvora-script to the page's state", async () => {
  const downloads = mkdtempSync(join(tmpdir(), "zelvora-downloads-"));
  const b = await openPage({ query: "?keep-marks" });
  try {
    await b.send("Browser.setDownloadBehavior", { behavior: "allowAndName", downloadPath: downloads, eventsEnabled: true });
    const top = await stageTop(b);
    const scale = await b.evaluate("zelvora.scale()");
    const at = (x, y) => [(x / 15) * scale, top + (y / 15) * scale];
    // Each state line hands over the marks drawn since the one before: keep them all.
    const until = (condition) => b.waitUntil(`(() => { const s = JSON.parse(zelvora.state());
      (window.__marks ||= []).push(...s.marks); return ${condition}; })()`);
    await b.key(keys.space);
    await until("s.intervalCount >= 3");
    await b.key(keys.right);
    await b.click(...at(16000, 11000), "right");  // on the band: the car goes back to its start
    await until("s.car.left < 200");
    await b.click(...at(16000, 11000));            // a click reveals the cells
    await b.click(...at(3000, 3000), "right");     // over the field: reaches no handler
    await until("s.intervalCount >= 8");
    await b.key(keys.escape);
    await b.waitUntil("!document.getElementById('ended').hidden");
    const pageState = await state(b);
    pageState.marks = [...(await b.evaluate("window.__marks")), ...pageState.marks];
    assert.equal(pageState.closed, true);
    assert.ok(pageState.cellsVisible.every((v) => v));

    const done = b.waitFor("Browser.downloadProgress", (p) => p.state === "completed");
    const button = await b.evaluate("(() => { const r = document.getElementById('record').getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()");
    await b.click(...button);
    const { guid } = await done;
    const recording = readFileSync(join(downloads, guid), "utf8");
    assert.match(recording, /^# .*\nresize [0-9.e+]+\n/);
    assert.match(recording, /\npress 2 /);
    assert.match(recording, /\npress 1 /);
    assert.match(recording, /\nkey 27\n$/);

    const [replayed] = runScript(recording + "state\n");
    assert.deepEqual(replayed, pageState);
    assert.ok(pageState.marks.length > 100, "the map's marks are compared too");
  } finally {
    await b.close();
    rmSync(downloads, { recursive: true, force: true });
  }
});

const hasXvfb = spawnSync("sh", ["-c", "command -v xvfb-run && command -v xdotool && command -v openbox"]).status === 0;
test("a recording made in the desktop window plays in the page to zelvora-script's state", { skip: !(desktopDemo && hasXvfb) && "no desktop window or no Xvfb, xdotool and openbox" }, async () => {
  const dir = mkdtempSync(join(tmpdir(), "zelvora-window-"));
  const b = await openPage({ query: "?keep-marks" });
  try {
    const record = join(dir, "window.txt");
    const here = new URL(".", import.meta.url).pathname;
    const r = spawnSync("xvfb-run", ["-a", "-s", "-screen 0 1280x900x24", join(here, "window_record.sh"), desktopDemo, record]);
    assert.equal(r.status, 0, r.stderr.toString());
    const recording = readFileSync(record, "utf8");
    assert.match(recording, /\nkey 32\n[^]*\npress 1 [^]*\nkey 27\n$/);
    // Played up to the end, then the state; Esc would close the page's model before it.
    const script = recording.replace(/key 27\n$/, "") + "state\n";
    await b.evaluate(`zelvora.replay(${JSON.stringify(script)})`);
    await b.waitUntil("!zelvora.scene().replaying", 60000);
    const [pageLine] = await b.evaluate("zelvora.replayStates");
    const [headless] = runScript(script);
    assert.deepEqual(JSON.parse(pageLine), headless);
    assert.ok(headless.marks.length > 100);
  } finally {
    await b.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

test("a script without resize plays at the page's own width, and resizing the page during the replay reaches neither it nor the recording", async () => {
  const b = await openPage({ width: 1500, height: 900 });
  try {
    const script = "key 32\nadvance 600\nkey 39\nadvance 450\nstate\nadvance 300\nstate\n";
    await b.evaluate(`zelvora.replay(${JSON.stringify(script)})`);
    await b.waitUntil("zelvora.scene().replaying");
    // The page narrower and wider while the replay runs.
    await b.page("Emulation.setDeviceMetricsOverride", { width: 1000, height: 700, deviceScaleFactor: 1, mobile: false });
    await b.waitUntil("zelvora.replayStates.length >= 1", 20000);
    await b.page("Emulation.setDeviceMetricsOverride", { width: 1700, height: 900, deviceScaleFactor: 1, mobile: false });
    await b.waitUntil("zelvora.replayStates.length >= 2 && !zelvora.scene().replaying", 20000);
    const played = (await b.evaluate("zelvora.replayStates")).map((l) => JSON.parse(l));
    const width = played[0].background.width;
    assert.ok(width > 17280, `played at the page's width in twips, not the design's: ${width}`);
    assert.deepEqual(played, runScript(`resize ${width}\n` + script));
    assert.equal(played[0].lblTitle.left + played[0].lblTitle.width, width - 400, "the title at the shown right edge");
    assert.doesNotMatch(await b.evaluate("zelvora.recording()"), /resize|key 32/, "a replay is not recorded");
  } finally {
    await b.close();
  }
});

test("a recording with a bad line is not played, and the page names the line", async () => {
  const dir = mkdtempSync(join(tmpdir(), "zelvora-bad-"));
  const b = await openPage();
  try {
    writeFileSync(join(dir, "bad.txt"), "key 32\nadvance 100\nkey x\n");
    await openRecording(b, join(dir, "bad.txt"));
    await b.waitUntil("document.getElementById('status').textContent.startsWith('Die Aufzeichnung lässt sich nicht')");
    assert.equal(await b.evaluate("document.getElementById('status').textContent"),
      "Die Aufzeichnung lässt sich nicht abspielen: In Zeile 3 ist der Tastencode keine Zahl.");
    assert.equal((await state(b)).timers.tmrCar, false);
  } finally {
    await b.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

test("Esc ends the demo, the page says so and starts again on request", async () => {
  const b = await openPage();
  try {
    await b.key(keys.space);
    await b.waitUntil("JSON.parse(zelvora.state()).intervalCount >= 1");
    await b.key(keys.escape);
    await b.waitUntil("!document.getElementById('ended').hidden");
    assert.equal(await b.evaluate("document.activeElement.id"), "restart");
    assert.equal(await b.evaluate("document.getElementById('ended-text').textContent"), "Die Demo ist beendet.");
    await b.key(keys.up);  // nothing runs any more
    assert.equal((await state(b)).closed, true);
    const button = await b.evaluate("(() => { const r = document.getElementById('restart').getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()");
    await b.click(...button);
    await b.waitUntil("document.getElementById('ended').hidden");
    const fresh = await state(b);
    assert.equal(fresh.closed, false);
    assert.equal(fresh.intervalCount, 0);
    assert.deepEqual(fresh.car, { left: 720, top: 720 });
  } finally {
    await b.close();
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

test("axe-core finds no accessibility violations", { skip: !existsSync(axePath) && "axe-core is not installed (make web installs it from npm when the registry answers)" }, async () => {
  const b = await openPage();
  try {
    await b.evaluate(readFileSync(axePath, "utf8"));
    const check = async () => b.evaluate("axe.run(document).then((r) => r.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(', ')}`))");
    assert.deepEqual(await check(), []);
    await b.key(keys.escape);  // and with the end dialog shown
    await b.waitUntil("!document.getElementById('ended').hidden");
    assert.deepEqual(await check(), []);
    assert.equal(await b.evaluate("document.documentElement.lang"), "de");
    assert.equal(await b.evaluate("document.title"), "Zelvora Demo");
  } finally {
    await b.close();
  }
});

const ctrl = 2;
const zoomIn = { key: "=", code: "Equal", keyCode: 187, modifiers: ctrl };
const zoomOut = { key: "-", code: "Minus", keyCode: 189, modifiers: ctrl };
const text = (b, id) => b.evaluate(`document.getElementById('${id}').textContent`);
const box = (b, selector) => b.evaluate(`(() => { const r = document.querySelector('${selector}').getBoundingClientRect(); return { x: r.x, y: r.y, w: r.width, h: r.height }; })()`);
const overlaps = (a, c) => a.x < c.x + c.w && c.x < a.x + a.w && a.y < c.y + c.h && c.y < a.y + a.h;

test("the map is drawn anew from its marks: after a zoom out and back it is the same to the pixel", async () => {
  for (const ratio of [1, 2]) {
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
  }
});

test("the status says what happens now: playing, played to the end, stopped, nothing stale after Esc", async () => {
  const b = await openPage();
  try {
    await b.evaluate(`zelvora.replay("key 32\\nadvance 300\\nkey 32\\n")`);
    await b.waitUntil("document.getElementById('status').textContent === 'Die Aufzeichnung ist zu Ende abgespielt.'");
    assert.equal(await b.evaluate("document.getElementById('stop-replay').hidden"), true);

    await b.evaluate(`zelvora.replay("key 32\\nadvance 60000\\n")`);
    assert.equal(await text(b, "status"), "Die Aufzeichnung wird abgespielt.");
    await b.waitUntil("document.getElementById('replay-time').textContent.endsWith('von 1:00')");
    const stop = await box(b, "#stop-replay");
    await b.click(stop.x + stop.w / 2, stop.y + stop.h / 2);
    await b.waitUntil("!zelvora.scene().replaying");
    assert.equal(await text(b, "status"), "Das Abspielen ist beendet; die Demo beginnt von vorn.");
    assert.equal((await state(b)).intervalCount, 0);

    await b.evaluate(`zelvora.replay("key 32\\nadvance 60000\\n")`);
    await b.key(keys.escape);
    await b.waitUntil("!document.getElementById('ended').hidden");
    assert.equal(await text(b, "status"), "");
    assert.equal(await b.evaluate("document.getElementById('replay-progress').hidden"), true);
    assert.equal(await text(b, "ended-text"), "Die Demo ist beendet.");
  } finally {
    await b.close();
  }
});

test("Tab reaches every control and the scene; a closed chooser hands the focus to the scene, and Space starts the car", async () => {
  const b = await openPage();
  try {
    await b.page("Page.setInterceptFileChooserDialog", { enabled: true });
    const order = [];
    for (let i = 0; i < 5; ++i) {
      await b.key(keys.tab);
      order.push(await b.evaluate("document.activeElement.id"));
    }
    assert.deepEqual(order, ["record", "open-replay", "controls-toggle", "time-toggle", "scene"]);
    assert.equal(await b.evaluate("getComputedStyle(document.getElementById('scene')).outlineStyle"), "solid", "a visible focus ring");
    assert.equal(await b.evaluate("document.getElementById('scene').getAttribute('aria-label')"), "Demo: Feld und Übersichtskarte");
    await b.evaluate("document.getElementById('open-replay').focus()");
    const chooser = b.waitFor("Page.fileChooserOpened");
    await b.key(keys.space);  // on the focused button: opens the chooser
    await chooser;
    assert.equal(await b.evaluate("document.activeElement.id"), "scene");
    await b.key(keys.space);  // the chooser closed without a file: Space is the demo's again
    await b.waitUntil("JSON.parse(zelvora.state()).timers.tmrCar === true");
    // Keys for the demo reach it from a focused button too; Space there presses the button.
    await b.evaluate("document.getElementById('record').focus()");
    await b.key(keys.left);
    await b.waitUntil("JSON.parse(zelvora.state()).carAngle === 30");
  } finally {
    await b.close();
  }
});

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

test("a recording that cannot be played says why in German, naming the line, and changes nothing", async () => {
  const dir = mkdtempSync(join(tmpdir(), "zelvora-refused-"));
  const b = await openPage();
  try {
    await b.key(keys.space);
    await b.waitUntil("JSON.parse(zelvora.state()).intervalCount >= 3");
    await b.key(keys.space);
    await b.waitUntil("!zelvora.framePending()");
    const before = await state(b);
    const map = await b.evaluate("zelvora.mapPixels()");
    const bytes = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0xff, 0xfe, 0x01, 0x7f, 0xc3, 0x28, 0x0a]);
    const cases = [
      ["empty.txt", "", "Sie enthält keinen einzigen Befehl."],
      ["comments.txt", "# nothing but a comment\n\n", "Sie enthält keinen einzigen Befehl."],
      ["range.txt", "key 32\nkey 99999\n", "In Zeile 2 ist der Tastencode zu groß oder zu klein."],
      ["word.txt", "key 32\nadvance 10\nadvance zehn\n", "In Zeile 3 ist die Zeit keine Zahl."],
      ["unknown.txt", "fahre los\n", "In Zeile 1 steht „fahre“, und das ist kein Befehl."],
      ["usage.txt", "\n\nkey\n", "In Zeile 3 hat der Befehl „key“ zu wenige oder zu viele Angaben."],
      ["tick.txt", "tick bus\n", "In Zeile 1 nennt „tick“ weder „car“ noch „system“."],
      ["nul.txt", "key 32\nkey\u0000 32\n", "In Zeile 2 stehen Zeichen, die kein Text sind. Ist das wirklich eine Aufzeichnung?"],
      ["long.txt", "#" + "x".repeat(10000) + "\n", "Zeile 1 ist zu lang."],
      ["binary.bin", bytes, null],
    ];
    for (const [name, content, reason] of cases) {
      writeFileSync(join(dir, name), content);
      await b.evaluate("document.getElementById('status').textContent = ''");
      await openRecording(b, join(dir, name));
      await b.waitUntil("document.getElementById('status').textContent.startsWith('Die Aufzeichnung lässt sich nicht abspielen: ')");
      const said = await text(b, "status");
      if (reason) assert.equal(said, "Die Aufzeichnung lässt sich nicht abspielen: " + reason, name);
      else assert.match(said, /^Die Aufzeichnung lässt sich nicht abspielen: In Zeile 1 steht „\\x89PNG“, und das ist kein Befehl\.$/, name);
      assert.doesNotMatch(said, /[\u0000-\u001f\u007f\ufffd]|line|key code|command/, `${name}: ${said}`);
      assert.deepEqual(await state(b), before, `${name}: the scene is as it was`);
      assert.deepEqual(await b.evaluate("zelvora.mapPixels()"), map, `${name}: the map is as it was`);
    }
  } finally {
    await b.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

test("a large recording is read in pieces, shows its progress, stops on request and gives its memory back", async () => {
  const dir = mkdtempSync(join(tmpdir(), "zelvora-large-"));
  const b = await openPage();
  try {
    await b.page("HeapProfiler.enable");
    const memory = async () => {
      await b.page("HeapProfiler.collectGarbage");
      const { usedSize } = await b.page("Runtime.getHeapUsage");
      return usedSize + (await b.evaluate("zelvora.coreBytes()"));
    };
    const start = await memory();
    // 12 MB: a quarter of an hour of nothing, line by line, then a press.
    const path = join(dir, "large.txt");
    writeFileSync(path, "key 32\n" + "advance 1\n".repeat(1200000) + "press 1 16000 11000\n");
    await b.evaluate("window.__reads = []; new MutationObserver(() => __reads.push(document.getElementById('status').textContent)).observe(document.getElementById('status'), { childList: true, characterData: true, subtree: true })");
    await openRecording(b, path);
    await b.waitUntil("document.getElementById('status').textContent === 'Die Aufzeichnung wird abgespielt.'", 120000);
    const reads = await b.evaluate("__reads.filter((t) => t.startsWith('Die Aufzeichnung wird gelesen … '))");
    assert.ok(reads.length >= 20, `read in ${reads.length} pieces, each one task`);
    await b.waitUntil("document.getElementById('replay-time').textContent.endsWith('von 20:00')");
    assert.equal(await b.evaluate("document.getElementById('replay-progress').hidden"), false);
    const playing = await memory();
    assert.ok(playing - start < 10 << 20, `${((playing - start) / 1048576).toFixed(1)} MiB more while it plays`);
    const stop = await box(b, "#stop-replay");
    await b.click(stop.x + stop.w / 2, stop.y + stop.h / 2);
    await b.waitUntil("!zelvora.scene().replaying");
    const after = await memory();
    assert.ok(after - start < 10 << 20, `${((after - start) / 1048576).toFixed(1)} MiB kept after the stop`);

    // Above the limit: refused before reading, with the size.
    const huge = join(dir, "huge.txt");
    writeFileSync(huge, "");
    truncateSync(huge, 257 * 1048576);  // sparse: nothing is read of it
    await openRecording(b, huge);
    await b.waitUntil("document.getElementById('status').textContent.includes('MiB')");
    assert.equal(await text(b, "status"), "Die Aufzeichnung lässt sich nicht abspielen: Die Datei ist 257 MiB groß, die Seite liest höchstens 256 MiB.");
  } finally {
    await b.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

for (const [width, height, scale] of [[820, 1180, 2], [1180, 820, 2], [390, 844, 3], [844, 390, 3]]) {
  test(`by touch at ${width}x${height}: the on-screen controls fit, and drive the car as the keys do`, async () => {
    const b = await openPage({ width, height, scale, touch: true, query: "?keep-marks" });
    try {
      assert.equal(await b.evaluate("document.getElementById('controls').hidden"), false, "shown on a touch device");
      const view = { x: 0, y: 0, w: width, h: height };
      const stage = await box(b, "#stage");
      const targets = await b.evaluate("[...document.querySelectorAll('#controls button, #toolbar button:not([hidden])')].filter((e) => e.offsetParent).map((e) => { const r = e.getBoundingClientRect(); return { id: e.id, x: r.x, y: r.y, w: r.width, h: r.height }; })");
      for (const t of targets) {
        assert.ok(t.w >= 44 && t.h >= 44, `${t.id} is ${t.w}x${t.h} CSS px`);
        assert.ok(t.x >= 0 && t.y >= 0 && t.x + t.w <= view.w + 0.5 && t.y + t.h <= view.h + 0.5, `${t.id} is off the screen`);
        if (t.id.startsWith("pad")) assert.ok(!overlaps(t, stage), `${t.id} covers the scene`);
      }
      assert.equal(await b.evaluate("document.getElementById('stage').classList.contains('scrolls')"), false, "the scene fits");

      const until = (condition) => b.waitUntil(`(() => { const s = JSON.parse(zelvora.state());
        (window.__marks ||= []).push(...s.marks); return ${condition}; })()`);
      await tap(b, "pad-start");
      await until("s.intervalCount >= 3");
      await tap(b, "pad-right", 1500);  // held: repeats as a held key
      await until("s.intervalCount >= 5");
      await tap(b, "pad-reveal");
      await until("s.cellsVisible.every((v) => v)");
      await tap(b, "pad-reset");
      await until("s.car.left < 200");
      await tap(b, "pad-down");
      await until("s.intervalCount >= 8");
      await tap(b, "pad-start");
      await b.waitUntil("!zelvora.framePending()");
      const pageState = await state(b);
      pageState.marks = [...(await b.evaluate("window.__marks")), ...pageState.marks];
      assert.ok(pageState.carAngle !== 0, "the car turned");
      const recording = await b.evaluate("zelvora.recording()");
      assert.ok((recording.match(/\nkey 39\n/g) || []).length >= 2, "the held arrow repeated");
      assert.match(recording, /\npress 1 [^]*\npress 2 [^]*\nkey 40\n[^]*\nkey 32\n$/);
      // The touch drive replays to the same state line as the same commands by key.
      const [replayed] = runScript(recording + "state\n");
      assert.deepEqual(replayed, pageState);
    } finally {
      await b.close();
    }
  });
}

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

test("before the page is ready, keys, clicks and resizes throw nothing, and the scene's area is never black", async () => {
  const b = await Browser.launch({ width: 1280, height: 900 });
  try {
    const problems = [];
    b.listeners.push((m) => {
      if (m.method === "Runtime.exceptionThrown") problems.push(m.params.exceptionDetails.exception?.description || m.params.exceptionDetails.text);
      if (m.method === "Runtime.consoleAPICalled" && m.params.type === "error") problems.push(m.params.args.map((a) => a.value).join(" "));
    });
    await b.page("Page.navigate", { url: pageUrl });
    // The first input goes out as soon as the navigation has committed, before the page is asked
    // whether it is ready: a page that loaded quickly must not leave the loop untried.
    let early = 0;
    do {
      await b.key(keys.space);
      await b.click(300, 300);
      await b.page("Emulation.setDeviceMetricsOverride", { width: 1280 - (early % 2) * 20, height: 900, deviceScaleFactor: 1, mobile: false });
      ++early;
    } while (!(await b.evaluate("document.documentElement.dataset.ready === '1'")));
    assert.ok(early >= 1);
    assert.deepEqual(problems, []);
    assert.equal(await b.evaluate("document.documentElement.translate"), false);
    assert.equal(await b.evaluate("document.documentElement.lang"), "de");
    // A fresh model, not moved by what came before it.
    assert.equal((await state(b)).intervalCount, 0);
  } finally {
    await b.close();
  }
});

test("the screen reader reads each figure once, with its approach and row, and hears the field change", async () => {
  const b = await openPage();
  try {
    const spoken = await b.evaluate("[...document.querySelectorAll('#figure-list li')].map((li) => li.textContent)");
    for (const caption of ["Multi-Hop an Basis:", "Intern an Nachbarn:", "Aktive Knoten:", "Knoten in Standby:"]) {
      assert.equal(spoken.filter((t) => t.includes(caption)).length, 2, `${caption} in ${spoken.join(" | ")}`);
      assert.ok(!spoken.includes(caption), `${caption} alone`);
    }
    assert.equal(await b.evaluate("document.getElementById('field-description').getAttribute('aria-live')"), "polite");
    await b.key(keys.space);
    await b.waitUntil("/Zelle \\d/.test(document.getElementById('field-description').textContent)");
  } finally {
    await b.close();
  }
});

test("the site holds only what the page loads, the fonts' licences and a README; the zip the same", async () => {
  const listing = (dir, prefix = "") => readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? listing(join(dir, e.name), `${prefix}${e.name}/`) : [`${prefix}${e.name}`]).sort();
  const site = listing(webDir);
  assert.deepEqual(site, ["README.txt", "fonts/EBGaramond12-Bold.otf", "fonts/LICENSE-EBGaramond.txt",
    "fonts/LICENSE-Liberation.txt", "fonts/LiberationSans-Bold.ttf", "fonts/LiberationSans-Regular.ttf", "index.html",
    "page.css", "page_keys.js", "page_main.js", "page_touch.js", "page_words.js", "words.js", "pictures/car.svg", "pictures/icon.svg",
    "pictures/logo.svg", "scene_painter.js", "drive_link.js", "time_bar.css", "time_bar.js", "time_keys.js", "zelvora_core.js"].sort());
  const html = readFileSync(index, "utf8");
  for (const [, src] of html.matchAll(/(?:src|href)="([^"#:]+)"/g)) assert.ok(site.includes(src), `index.html loads ${src}`);
  const zip = join(buildDir, "..", "build-web.zip");
  if (existsSync(zip)) {
    const r = spawnSync("python3", ["-m", "zipfile", "-l", zip]);
    const names = r.stdout.toString().split("\n").slice(1).map((l) => l.split(/\s{2,}/)[0]).filter((n) => n && !n.endsWith("/")).sort();
    assert.deepEqual(names, site);
  }
});

test("time in the teacher's hands: going back and on, the link, the figures as CSV, the help", async (t) => {
  const downloads = mkdtempSync(join(tmpdir(), "zelvora-time-"));
  const b = await openPage({ query: "?keep-marks" });
  const time = () => b.evaluate("zelvora.time()");
  const clickOn = async (selector) => b.click(...await b.evaluate(`(() => { const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()`));
  const statusText = () => b.evaluate("document.getElementById('status').textContent");
  let linked = null;
  try {
    await b.send("Browser.setDownloadBehavior", { behavior: "allowAndName", downloadPath: downloads, eventsEnabled: true });
    // No state line is read before the end: each hands over the marks drawn since the one before.
    await t.test("a drive with steps back, continued, replays headless to the page's state line, byte for byte", async () => {
      await b.key(keys.greater);
      assert.equal((await time()).speed, 200);
      assert.equal(await b.evaluate("document.getElementById('time-bar').hidden"), false, "the first time key shows the bar");
      await b.key(keys.less);
      await b.key(keys.less);
      await b.key(keys.greater);
      assert.equal((await time()).speed, 100);
      await b.key(keys.space);
      await b.waitUntil("zelvora.time().interval >= 6");
      await b.key(keys.left);
      await b.waitUntil("zelvora.time().interval >= 9");
      await b.key(keys.comma);
      const back = await time();
      assert.equal(back.playing, false, "a step back pauses");
      await b.key(keys.comma);
      await b.key(keys.comma);
      assert.equal((await time()).interval, back.interval - 2);
      await b.key(keys.period);
      assert.equal((await time()).interval, back.interval - 1);
      await b.key(keys.right);  // the drive goes on from here; what came after is set aside
      assert.match(await statusText(), /beiseitegelegt\. Rückgängig: Strg\+Z$/);
      assert.equal(await b.evaluate("document.querySelector('#time-bar button[data-command=undo]').hidden"), false);
      await b.key(keys.space);
      await b.waitUntil(`zelvora.time().interval >= ${back.interval + 3}`);
      await b.key(keys.space);
      await b.key(keys.period);  // at the drive's end a step runs an interval of the drive
      await b.key(keys.t);
      assert.equal(await b.evaluate("document.getElementById('time-bar').hidden"), true);
      await b.key(keys.t);
      await b.waitUntil("!zelvora.framePending()");
      const pageLine = await b.evaluate("zelvora.state()");
      const recording = await b.evaluate("zelvora.recording()");
      // The time keys are never keys of the model: only what they did to simulated time is there.
      for (const code of [188, 190, 226, 36, 35, 84, 112]) assert.doesNotMatch(recording, new RegExp(`^key ${code}\\b`, "m"));
      assert.match(recording, /\nkey 32\nadvance 150\nkey 32\n/, "the step forward at the end as what it did");
      const r = spawnSync(nativeScript, [], { input: recording + "state\n", maxBuffer: 1 << 28 });
      assert.equal(r.status, 0, r.stderr.toString());
      assert.equal(r.stdout.toString(), pageLine);
      assert.ok(JSON.parse(pageLine).marks.length > 20, "the map's marks are compared too");
    });

    await t.test("the CSV button saves what zelvora-script --csv-de makes of the page's recording", async () => {
      const recording = await b.evaluate("zelvora.recording()");
      const done = b.waitFor("Browser.downloadProgress", (p) => p.state === "completed");
      await clickOn("#time-bar button[data-command=csv]");
      const { guid } = await done;
      const csv = spawnSync(nativeScript, ["--csv-de"], { input: recording, maxBuffer: 1 << 28 });
      assert.equal(csv.status, 0, csv.stderr.toString());
      const saved = readFileSync(join(downloads, guid), "utf8");
      assert.ok(saved.split("\n").length > 10, saved);
      assert.equal(saved, csv.stdout.toString());
      assert.equal(await statusText(), "Die Messwerte jedes Intervalls sind als CSV gespeichert.");
    });

    await t.test("a link to a moment opens that moment, paused, with the bar", async () => {
      await b.key(keys.home);
      assert.equal((await time()).position, 0);
      await b.key(keys.end);
      const mapAtEnd = await b.evaluate("zelvora.mapPixels()");
      await b.key(keys.comma);
      await b.key(keys.comma);
      const moment = await time();
      // The map is drawn anew with the marks up to that moment, none of the two intervals after it.
      const mapAtMoment = await b.evaluate("zelvora.mapPixels()");
      assert.notDeepEqual(mapAtMoment, mapAtEnd);
      const momentLine = await b.evaluate("zelvora.state()");
      await clickOn("#time-bar button[data-command=link]");
      await b.waitUntil("document.getElementById('status').textContent.startsWith('Der Link zu diesem Moment steht')");
      const hash = await b.evaluate("location.hash");
      assert.match(hash, /^#fahrt=v1\.[A-Za-z0-9_-]+&t=\d+$/);
      linked = await openPage({ query: "?keep-marks" + hash });
      assert.equal(await linked.evaluate("zelvora.state()"), momentLine);
      assert.deepEqual(await linked.evaluate("zelvora.mapPixels()"), mapAtMoment);
      const there = await linked.evaluate("zelvora.time()");
      assert.equal(there.position, moment.position);
      assert.equal(there.playing, false);
      assert.equal(await linked.evaluate("document.getElementById('time-bar').hidden"), false);
      assert.match(await linked.evaluate("document.getElementById('status').textContent"), /^Der Link zeigt die Fahrt bei \d:\d\d,\d/);
    });

    await t.test("a link is driven on from: Space plays and pauses it, an arrow takes over, Rückgängig brings the rest back", async () => {
      const l = linked;
      const status = () => l.evaluate("document.getElementById('status').textContent");
      const clickIn = async (selector) => l.click(...await l.evaluate(`(() => { const r = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()`));
      const ctrlZ = { key: "z", code: "KeyZ", keyCode: 90, modifiers: 2 };
      const fits = await l.evaluate("(() => { const s = document.getElementById('scene').getBoundingClientRect(), st = document.getElementById('scene').parentElement.getBoundingClientRect(); return s.bottom <= st.bottom + 0.5 && s.right <= st.right + 0.5; })()");
      assert.ok(fits, "the linked scene fits its stage, whatever lines the toolbar took for the link's words");
      const drive = await l.evaluate("zelvora.driveScript()");
      const start = await l.evaluate("zelvora.time()");
      await l.key(keys.home);
      assert.doesNotMatch(await status(), /^Der Link zeigt/, "the link's words go once the moment shown is another");
      await l.key(keys.space);
      assert.equal((await l.evaluate("zelvora.time()")).playing, true, "Space plays a link");
      await l.waitUntil("zelvora.time().position > 0");
      await l.key(keys.space);
      assert.equal((await l.evaluate("zelvora.time()")).playing, false, "and pauses it");
      await l.key(keys.home);
      await l.key(keys.end);
      assert.equal((await l.evaluate("zelvora.time()")).position, start.duration, "End: the linked drive's end");
      await l.waitUntil("document.getElementById('status').textContent === 'Die Aufzeichnung ist angehalten; Abspielen spielt weiter.'");
      assert.equal(await l.evaluate("zelvora.driveScript()"), drive, "looking around a link changes nothing");
      // A click on a button of the bar, then Space: the keys went back to the scene, so Space plays
      // rather than pressing the button again.
      await l.key(keys.home);
      await clickIn("#time-bar button[data-command=stepForward]");
      assert.equal((await l.evaluate("zelvora.time()")).position, 150);
      await l.waitUntil("document.activeElement === document.getElementById('scene')");
      await l.key(keys.space);
      assert.equal((await l.evaluate("zelvora.time()")).playing, true, "Space after a click plays");
      await l.key(keys.space);
      await l.key(keys.home);
      await l.key(keys.left);
      assert.match(await status(), /^Ab 0:00,0 neu gefahren; was danach kam, ist beiseitegelegt\. Rückgängig: Strg\+Z$/);
      assert.notEqual(await l.evaluate("zelvora.driveScript()"), drive);
      await l.waitUntil("location.hash === ''");  // the address lets go of the old link
      await l.key(ctrlZ);
      assert.match(await status(), /^Rückgängig gemacht/);
      assert.equal(await l.evaluate("zelvora.driveScript()"), drive, "Ctrl+Z brings the linked drive back exactly");
      await l.evaluate("zelvora.state()");  // hands over the marks drawn here, as the cases after expect
    });

    await t.test("a broken or oversized link says so in German and leaves the page as it was", async () => {
      const says = await linked.evaluate("driveLinkMessages");
      const badDrive = await linked.evaluate("encodeDriveLink('key 32\\nkey x\\n', 0)");
      const cases = [
        ["#fahrt=v1.AAAA&t=0", says.unpack],
        [`#fahrt=v1.${"A".repeat(600 * 1024)}&t=0`, says.tooLong],
        [badDrive, "Der Link ist beschädigt: Die Fahrt darin lässt sich nicht abspielen. In Zeile 2 ist der Tastencode keine Zahl."],
      ];
      const before = await linked.evaluate("zelvora.state()");
      for (const [fragment, message] of cases) {
        await linked.evaluate(`document.getElementById('status').textContent = ''; location.hash = ${JSON.stringify(fragment)}`);
        await linked.waitUntil("document.getElementById('status').textContent !== ''");
        assert.equal(await linked.evaluate("document.getElementById('status').textContent"), message);
        assert.equal(await linked.evaluate("zelvora.state()"), before, fragment.slice(0, 40));
      }
    });

    await t.test("by touch on a phone the bar shows beside the scene, never over it, and steps back", async () => {
      const phone = await openPage({ width: 390, height: 844, scale: 3, touch: true });
      try {
        await tapOn(phone, "#time-toggle");
        await tapOn(phone, "#pad-start");
        await phone.waitUntil("zelvora.time().interval >= 3");
        await tapOn(phone, "#time-bar button[data-command=stepBack]");
        const back = await phone.evaluate("zelvora.time()");
        assert.equal(back.playing, false);
        assert.equal(back.position, back.duration - 150);
        const boxes = await phone.evaluate(`(() => { const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
          return { bar: box("time-bar"), stage: box("stage"), controls: box("controls"), scrolls: document.getElementById("stage").classList.contains("scrolls"),
            targets: [...document.querySelectorAll("#time-bar button, #time-bar input")].map((e) => e.getBoundingClientRect().height) }; })()`);
        assert.ok(boxes.bar.bottom <= boxes.stage.top && boxes.stage.bottom <= boxes.controls.top, JSON.stringify(boxes));
        assert.equal(boxes.scrolls, false, "the whole scene fits the stage");
        for (const h of boxes.targets) assert.ok(h >= 44, `a target ${h} px high`);
      } finally {
        await phone.close();
      }
    });

    await t.test("F1 and the ? button show the keys; Esc closes them and the demo goes on", async () => {
      await b.evaluate("document.getElementById('scene').focus()");  // Space on a focused button presses it
      await b.key(keys.space);
      for (const open of [() => b.key(keys.f1), () => clickOn("#time-bar button[data-command=help]")]) {
        await open();
        assert.equal(await b.evaluate("document.getElementById('zv-help').open"), true);
        await b.key(keys.escape);
        assert.equal(await b.evaluate("document.getElementById('zv-help').open"), false);
        assert.equal(await b.evaluate("document.getElementById('ended').hidden"), true);
        assert.equal(JSON.parse(await b.evaluate("zelvora.state()")).closed, false);
      }
      assert.equal((await time()).playing, true, "the demo still runs");
      assert.doesNotMatch(await b.evaluate("zelvora.recording()"), /^key 27$/m);
    });
  } finally {
    await b.close();
    if (linked) await linked.close();
    rmSync(downloads, { recursive: true, force: true });
  }
});

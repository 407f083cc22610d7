// SPDX-License-Identifier: MIT
// Driving the page with real keys and the mouse: the car and the figures, a stall skipped, a
// downloaded recording replayed by zelvora-script, the end and the new start, input before ready.
//   node page_drive_test.mjs WEB_BUILD_DIR NATIVE_ZELVORA_SCRIPT [DESKTOP_RENDER ZELVORA_DEMO]
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { Browser, keys } from "./cdp.mjs";
import { clickOn, openPage, pageUrl, runScript, stageTop, state, text, withPage } from "./page_harness.mjs";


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
    assert.equal(await text(b, "status"), "Gespeichert: zelvora-fahrt.txt");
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
    // Right after the commit the new document may have no element yet.
    let early = 0;
    const end = Date.now() + 60000;
    do {
      await b.key(keys.space);
      await b.click(300, 300);
      await b.page("Emulation.setDeviceMetricsOverride", { width: 1280 - (early % 2) * 20, height: 900, deviceScaleFactor: 1, mobile: false });
      ++early;
      assert.ok(Date.now() < end, "the page never became ready");
    } while (!(await b.evaluate("document.documentElement?.dataset.ready === '1'")));
    assert.ok(early >= 1);
    assert.deepEqual(problems, []);
    assert.equal(await b.evaluate("document.documentElement.translate"), false);
    assert.equal(await b.evaluate("document.documentElement.lang"), "de");
    // A fresh model, not moved by what came before it. The last round's Space may still reach
    // the page once it is ready, and then it starts the drive as any Space would: it is then the
    // recording's only input.
    const inputs = (await b.evaluate("zelvora.recording()")).split("\n").filter((l) => /^(key|press) /.test(l));
    assert.ok(inputs.length <= 1 && (inputs.length === 0 || inputs[0] === "key 32"), inputs.join(", "));
    if (inputs.length === 0) assert.equal((await state(b)).intervalCount, 0);
  } finally {
    await b.close();
  }
});

test("a save the browser refuses says so in German with the file's name, and the drive goes on", () =>
  withPage({}, async (b) => {
    await b.key(keys.space);
    await b.waitUntil("JSON.parse(zelvora.state()).intervalCount >= 2");
    // The browser out of memory for the file, as a drive of days could make it.
    await b.evaluate("window.Blob = function () { throw new RangeError('Array buffer allocation failed'); }");
    await clickOn(b, "#record");
    assert.equal(await text(b, "status"), "Nicht gespeichert: zelvora-fahrt.txt. Dem Browser fehlt der Speicher für die Datei.");
    await b.key(keys.t);
    await clickOn(b, "#time-bar button[data-command=csv]");
    assert.equal(await text(b, "status"), "Nicht gespeichert: zelvora-messwerte.csv. Dem Browser fehlt der Speicher für die Datei.");
    assert.equal((await state(b)).closed, false);
  }));

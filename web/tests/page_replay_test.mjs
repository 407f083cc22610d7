// SPDX-License-Identifier: MIT
// Recordings and scripts played in the page: one made in the desktop window, one without resize,
// refused ones with their German messages, a large one read in pieces, and the status line.
//   node page_replay_test.mjs WEB_BUILD_DIR NATIVE_ZELVORA_SCRIPT [DESKTOP_RENDER ZELVORA_DEMO]
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, truncateSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { keys } from "./cdp.mjs";
import { box, desktopDemo, openPage, openRecording, runScript, state, text } from "./page_harness.mjs";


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
    await b.waitUntil("zelvora.replayStates.length >= 1");
    await b.page("Emulation.setDeviceMetricsOverride", { width: 1700, height: 900, deviceScaleFactor: 1, mobile: false });
    await b.waitUntil("zelvora.replayStates.length >= 2 && !zelvora.scene().replaying");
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

test("the status says what happens now: playing, played to the end, stopped, nothing stale after Esc", async () => {
  const b = await openPage();
  try {
    await b.evaluate(`zelvora.replay("key 32\\nadvance 300\\nkey 32\\n")`);
    await b.waitUntil("document.getElementById('status').textContent === 'Die Aufzeichnung ist zu Ende abgespielt.'");
    assert.equal(await b.evaluate("document.getElementById('stop-replay').hidden"), true);

    // Played to its end while its car still drives: the status stays as the drive runs on, until
    // the operator does something.
    await b.evaluate(`zelvora.replay("key 32\\nadvance 300\\n")`);
    await b.waitUntil("document.getElementById('status').textContent === 'Die Aufzeichnung ist zu Ende abgespielt.'");
    await b.waitUntil("JSON.parse(zelvora.state()).intervalCount >= 3");
    assert.equal(await text(b, "status"), "Die Aufzeichnung ist zu Ende abgespielt.");
    await b.key(keys.left);
    await b.waitUntil("document.getElementById('status').textContent === ''");
    await b.key(keys.space);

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

test("a replay that cannot go on stops there, loudly: the German message in the status, held, play does not go on", async () => {
  const b = await openPage();
  try {
    // The marks its state line needs pass their budget (1 MiB here, some twenty minutes of a
    // running demo) well before it: the replay stops there, as zelvora-script's run ends at that
    // state line, and the line is never printed.
    await b.evaluate("zelvora.stateLineBudget(1048576)");
    await b.evaluate(`zelvora.replay(${JSON.stringify("key 32\nadvance 3600000\nstate\nkey 27\n")})`);
    await b.waitUntil("zelvora.scene().replaying");
    await b.evaluate("zelvora.seek(3600000)");
    await b.waitUntil("document.getElementById('status').textContent.startsWith('Die Aufzeichnung lässt sich nicht weiter')", 120000);
    const said = await b.evaluate("document.getElementById('status').textContent");
    assert.equal(said, "Die Aufzeichnung lässt sich nicht weiter abspielen. Die Punkte und Linien der Karte seit der " +
      "letzten Zustandszeile übersteigen 1 MiB, mehr hält die Wiedergabe für die nächste nicht fest.");
    const at = await b.evaluate("zelvora.time()");
    assert.ok(at.position > 60000 && at.position < 3600000, `stopped on the way: ${at.position}`);
    assert.equal(at.playing, false);
    // Space, an arrow, a step forward: the failed replay stays where it stopped, and says so.
    await b.key(keys.space);
    await b.key(keys.right);
    assert.equal((await b.evaluate("zelvora.time()")).playing, false);
    assert.equal((await b.evaluate("zelvora.time()")).position, at.position);
    assert.equal(await b.evaluate("zelvora.scene().replaying"), true, "still the replay, in its failure");
    assert.equal(await b.evaluate("document.getElementById('status').textContent"), said);
    assert.deepEqual(await b.evaluate("zelvora.replayStates"), [], "no state line without its marks");
    // Abspielen beenden ends it, and the demo starts anew.
    await b.evaluate("document.getElementById('stop-replay').click()");
    await b.waitUntil("!zelvora.scene().replaying");
  } finally {
    await b.close();
  }
});

test("a replay longer than the budget for going back plays on past it, and going back stops at its horizon", async () => {
  const b = await openPage();
  try {
    await b.evaluate("zelvora.goingBackBudget(1048576)");
    await b.evaluate(`zelvora.replay(${JSON.stringify("key 32\nadvance 3600000\nkey 27\n")})`);
    await b.waitUntil("zelvora.scene().replaying");
    await b.evaluate("zelvora.seek(3599000)");
    await b.waitUntil("zelvora.time().position === 3599000", 120000);
    assert.equal(await b.evaluate("document.getElementById('status').textContent"), "Die Aufzeichnung ist angehalten; Abspielen spielt weiter.");
    assert.equal(await b.evaluate("zelvora.scene().replaying"), true);
    // Home goes back to the horizon, not to the start; played on, the replay reaches its end.
    await b.key(keys.home);
    const horizon = (await b.evaluate("zelvora.time()")).position;
    assert.ok(horizon > 60000 && horizon < 3599000, `${horizon}`);
    await b.evaluate("zelvora.seek(3599000)");
    await b.key(keys.space);
    await b.waitUntil("zelvora.scene().closed", 30000);
  } finally {
    await b.close();
  }
});

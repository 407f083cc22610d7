// SPDX-License-Identifier: MIT
// Time in the teacher's hands, in the page: going back and on, recorded exactly; the figures as
// CSV; a link to a moment and its refusals; the bar by touch on a phone; the help; the slider,
// Home and End in a replay. Each case drives a page of its own.
//   node page_time_test.mjs WEB_BUILD_DIR NATIVE_ZELVORA_SCRIPT [DESKTOP_RENDER ZELVORA_DEMO]
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { keys, tapOn } from "./cdp.mjs";
import { readPng } from "./png.mjs";
import { box, clickOn, heldAt, nativeScript, openPage, text, withPage } from "./page_harness.mjs";

const time = (b) => b.evaluate("zelvora.time()");

/// A short live drive, paused at its end: started, turned left after six intervals, paused after nine.
async function drive(b) {
  await b.key(keys.space);
  await b.waitUntil("zelvora.time().interval >= 6");
  await b.key(keys.left);
  await b.waitUntil("zelvora.time().interval >= 9");
  await b.key(keys.space);
  await b.waitUntil("!zelvora.time().playing && !zelvora.framePending()");
}

/// Presses a step key and waits until the page stands still one interval (150 ms) on or back;
/// answers the map's pixels there.
async function step(b, key) {
  const from = (await time(b)).position;
  await b.key(key);
  return heldAt(b, from + (key === keys.comma ? -150 : 150));
}

test("a drive with steps back, continued, replays headless to the page's state line, byte for byte", () =>
  withPage({ query: "?keep-marks" }, async (b) => {
    // No state line is read before the end: each hands over the marks drawn since the one before.
    await b.key(keys.greater);
    await b.waitUntil("zelvora.time().speed === 200");
    assert.equal(await b.evaluate("document.getElementById('time-bar').hidden"), false, "the first time key shows the bar");
    await b.key(keys.less);
    await b.key(keys.less);
    await b.key(keys.greater);
    await b.waitUntil("zelvora.time().speed === 100");
    await b.key(keys.space);
    await b.waitUntil("zelvora.time().interval >= 6");
    await b.key(keys.left);
    await b.waitUntil("zelvora.time().interval >= 9");
    await b.key(keys.comma);
    await b.waitUntil("!zelvora.time().playing");
    const back = await time(b);
    assert.equal(back.playing, false, "a step back pauses");
    await step(b, keys.comma);
    await step(b, keys.comma);
    assert.equal((await time(b)).interval, back.interval - 2);
    await step(b, keys.period);
    assert.equal((await time(b)).interval, back.interval - 1);
    const undoWidth = () => b.evaluate("document.querySelector('#time-bar button[data-command=undo]').offsetWidth");
    assert.equal(await undoWidth(), 0, "Rückgängig shows only once there is something to undo");
    await b.key(keys.right);  // the drive goes on from here; what came after is set aside
    await b.waitUntil("/beiseitegelegt\\. Rückgängig: Strg\\+Z$/.test(document.getElementById('status').textContent)");
    assert.ok((await undoWidth()) > 0, "Rückgängig shown");
    await b.key(keys.space);
    await b.waitUntil(`zelvora.time().interval >= ${back.interval + 3}`);
    await b.key(keys.space);
    await b.waitUntil("!zelvora.time().playing");
    await b.key(keys.period);  // at the drive's end a step runs an interval of the drive
    await b.key(keys.t);
    await b.waitUntil("document.getElementById('time-bar').hidden");
    await b.key(keys.t);
    await b.waitUntil("!zelvora.time().playing && !zelvora.framePending()");
    const pageLine = await b.evaluate("zelvora.state()");
    const recording = await b.evaluate("zelvora.recording()");
    // The time keys are never keys of the model: only what they did to simulated time is there.
    for (const code of [188, 190, 226, 36, 35, 84, 112]) assert.doesNotMatch(recording, new RegExp(`^key ${code}\\b`, "m"));
    assert.match(recording, /\nkey 32\nadvance 150\nkey 32\n/, "the step forward at the end as what it did");
    const r = spawnSync(nativeScript, [], { input: recording + "state\n", maxBuffer: 1 << 28 });
    assert.equal(r.status, 0, r.stderr.toString());
    assert.equal(r.stdout.toString(), pageLine);
    assert.ok(JSON.parse(pageLine).marks.length > 20, "the map's marks are compared too");
  }));

test("the CSV button saves what zelvora-script --csv-de makes of the page's recording, and says so with the file's name", async () => {
  const downloads = mkdtempSync(join(tmpdir(), "zelvora-time-"));
  try {
    await withPage({}, async (b) => {
      await b.send("Browser.setDownloadBehavior", { behavior: "allowAndName", downloadPath: downloads, eventsEnabled: true });
      await b.key(keys.t);
      await drive(b);
      const recording = await b.evaluate("zelvora.recording()");
      const done = b.waitFor("Browser.downloadProgress", (p) => p.state === "completed", 60000);
      await clickOn(b, "#time-bar button[data-command=csv]");
      const { guid } = await done;
      const csv = spawnSync(nativeScript, ["--csv-de"], { input: recording, maxBuffer: 1 << 28 });
      assert.equal(csv.status, 0, csv.stderr.toString());
      const saved = readFileSync(join(downloads, guid), "utf8");
      assert.ok(saved.split("\n").length > 10, saved);
      assert.equal(saved, csv.stdout.toString());
      assert.equal(await text(b, "status"), "Gespeichert: zelvora-messwerte.csv");
    });
  } finally {
    rmSync(downloads, { recursive: true, force: true });
  }
});

test("a link to a moment opens that moment, paused, with the bar", () =>
  withPage({ query: "?keep-marks" }, async (b) => {
    await drive(b);
    await b.key(keys.home);
    await heldAt(b, 0);
    await b.key(keys.end);
    const end = await time(b);
    const mapAtEnd = await heldAt(b, end.duration);
    // The map is drawn anew with the marks up to that moment, none of the two intervals after it.
    await step(b, keys.comma);
    const mapAtMoment = await step(b, keys.comma);
    const moment = await time(b);
    assert.notDeepEqual(mapAtMoment, mapAtEnd);
    const momentLine = await b.evaluate("zelvora.state()");
    await clickOn(b, "#time-bar button[data-command=link]");
    await b.waitUntil("document.getElementById('status').textContent.startsWith('Der Link zu diesem Moment steht')");
    const hash = await b.evaluate("location.hash");
    assert.match(hash, /^#fahrt=v1\.[A-Za-z0-9_-]+&t=\d+$/);
    await withPage({ query: "?keep-marks" + hash }, async (linked) => {
      assert.deepEqual(await heldAt(linked, moment.position), mapAtMoment);
      assert.equal(await linked.evaluate("zelvora.state()"), momentLine);
      const there = await time(linked);
      assert.equal(there.position, moment.position);
      assert.equal(there.playing, false);
      assert.equal(await linked.evaluate("document.getElementById('time-bar').hidden"), false);
      assert.match(await text(linked, "status"), /^Der Link zeigt die Fahrt bei \d:\d\d,\d/);
    });
  }));

test("a link is driven on from: Space plays and pauses it, an arrow takes over, Rückgängig brings the rest back", () =>
  withPage({}, async (b) => {
    await drive(b);
    const hash = await b.evaluate("encodeDriveLink(zelvora.driveScript(), 300)");
    await withPage({ query: hash }, async (l) => {
      const status = () => text(l, "status");
      const ctrlZ = { key: "z", code: "KeyZ", keyCode: 90, modifiers: 2 };
      await l.waitUntil("/^Der Link zeigt/.test(document.getElementById('status').textContent)");
      const fits = await l.evaluate("(() => { const s = document.getElementById('scene').getBoundingClientRect(), st = document.getElementById('scene').parentElement.getBoundingClientRect(); return s.bottom <= st.bottom + 0.5 && s.right <= st.right + 0.5; })()");
      assert.ok(fits, "the linked scene fits its stage, whatever lines the toolbar took for the link's words");
      const drive = await l.evaluate("zelvora.driveScript()");
      const start = await time(l);
      await l.key(keys.home);
      await l.waitUntil("zelvora.time().position === 0");
      assert.doesNotMatch(await status(), /^Der Link zeigt/, "the link's words go once the moment shown is another");
      await l.key(keys.space);
      assert.equal((await time(l)).playing, true, "Space plays a link");
      await l.waitUntil("zelvora.time().position > 0");
      await l.key(keys.space);
      assert.equal((await time(l)).playing, false, "and pauses it");
      await l.key(keys.home);
      await l.key(keys.end);
      await l.waitUntil(`zelvora.time().position === ${start.duration}`);
      await l.waitUntil("document.getElementById('status').textContent === 'Die Aufzeichnung ist zu Ende abgespielt.'");
      assert.equal(await l.evaluate("zelvora.driveScript()"), drive, "looking around a link changes nothing");
      // A click on a button of the bar, then Space: the keys went back to the scene, so Space plays
      // rather than pressing the button again.
      await l.key(keys.home);
      await l.waitUntil("zelvora.time().position === 0");
      await clickOn(l, "#time-bar button[data-command=stepForward]");
      await l.waitUntil("zelvora.time().position === 150");
      await l.waitUntil("document.activeElement === document.getElementById('scene')");
      await l.key(keys.space);
      assert.equal((await time(l)).playing, true, "Space after a click plays");
      await l.key(keys.space);
      await l.key(keys.home);
      await l.waitUntil("zelvora.time().position === 0");
      await l.key(keys.left);
      await l.waitUntil("/^Ab 0:00,0 neu gefahren; was danach kam, ist beiseitegelegt\\. Rückgängig: Strg\\+Z$/.test(document.getElementById('status').textContent)");
      assert.notEqual(await l.evaluate("zelvora.driveScript()"), drive);
      await l.waitUntil("location.hash === ''");  // the address lets go of the old link
      await l.key(ctrlZ);
      await l.waitUntil("/^Rückgängig gemacht/.test(document.getElementById('status').textContent)");
      assert.equal(await l.evaluate("zelvora.driveScript()"), drive, "Ctrl+Z brings the linked drive back exactly");
    });
  }));

test("a replay's status follows what happens: playing, held, taken to its end by End, played on from there", () =>
  withPage({}, async (b) => {
    const says = (words) => b.waitUntil(`document.getElementById('status').textContent === ${JSON.stringify(words)}`);
    const playing = "Die Aufzeichnung wird abgespielt.", held = "Die Aufzeichnung ist angehalten; Abspielen spielt weiter.";
    const atEnd = "Die Aufzeichnung ist zu Ende abgespielt.";
    await b.evaluate(`zelvora.replay("key 32\\nadvance 3000\\nkey 32\\nadvance 60000\\nkey 32\\nadvance 3000\\nkey 32\\n")`);
    await says(playing);
    assert.equal((await time(b)).duration, 6000, "the recording's minute of pause takes no room on the bar");
    await b.key(keys.end);  // while it plays
    await says(atEnd);
    await b.key(keys.home);
    await says(held);
    await b.key(keys.space);
    await says(playing);
    await b.key(keys.end);
    await says(atEnd);
    await b.key(keys.space);  // at its end Space ends it
    await b.waitUntil("!zelvora.scene().replaying");
    assert.equal(await text(b, "status"), atEnd);
    await b.key(keys.home);  // once the drive shown moves, the words of its end go
    await b.waitUntil("zelvora.time().position === 0");
    await says("");
    await b.key(keys.space);
    await b.waitUntil("zelvora.time().playing");
    assert.notEqual(await text(b, "status"), atEnd);
  }));

test("at 1280x720 a link's scene fits and its band reaches the right edge", () =>
  withPage({}, async (b) => {
    await drive(b);  // at 1280x900: the drive's width is that page's
    const hash = await b.evaluate("encodeDriveLink(zelvora.driveScript(), 600)");
    await withPage({ width: 1280, height: 720, query: hash }, async (l) => {
      await l.waitUntil("/^Der Link zeigt/.test(document.getElementById('status').textContent)");
      await l.key(keys.end);
      await l.waitUntil("document.getElementById('status').textContent === 'Die Aufzeichnung ist zu Ende abgespielt.'");
      const stage = await box(l, "#stage");
      const scene = await box(l, "#scene");
      assert.ok(scene.y + scene.h <= stage.y + stage.h + 0.5 && scene.x + scene.w <= stage.x + stage.w + 0.5, "nothing of the scene cut");
      // The band behind the figures, at mid-height: at the right edge it is the band's colour
      // the figures stand on, not the page's white.
      const y = Math.round(stage.y + stage.h / 2);
      const { data } = await l.page("Page.captureScreenshot", { format: "png", clip: { x: 0, y, width: 1280, height: 1, scale: 1 } });
      const row = readPng(Buffer.from(data, "base64"));
      const at = (x) => row.at(x, 0).join(",");
      assert.notEqual(at(1278), "255,255,255", "the band reaches the right edge");
      assert.equal(at(1278), at(1060), "in the band's colour");
    });
  }));

test("a broken or oversized link says so in German and leaves the page as it was", () =>
  withPage({}, async (b) => {
    await drive(b);
    const says = await b.evaluate("driveLinkMessages");
    const badDrive = await b.evaluate("encodeDriveLink('key 32\\nkey x\\n', 0)");
    const cases = [
      ["#fahrt=v1.AAAA&t=0", says.unpack],
      [`#fahrt=v1.${"A".repeat(600 * 1024)}&t=0`, says.tooLong],
      [badDrive, "Der Link ist beschädigt: Die Fahrt darin lässt sich nicht abspielen. In Zeile 2 ist der Tastencode keine Zahl."],
    ];
    const before = await b.evaluate("zelvora.state()");
    for (const [fragment, message] of cases) {
      await b.evaluate(`document.getElementById('status').textContent = ''; location.hash = ${JSON.stringify(fragment)}`);
      await b.waitUntil("document.getElementById('status').textContent !== ''");
      assert.equal(await text(b, "status"), message);
      assert.equal(await b.evaluate("zelvora.state()"), before, fragment.slice(0, 40));
    }
    // In English, the link's own words are English too.
    await withPage({ query: "?lang=en#fahrt=v1.AAAA&t=0" }, async (english) => {
      await english.waitUntil("document.getElementById('status').textContent !== ''");
      assert.equal(await text(english, "status"), "The link is damaged: the drive in it cannot be unpacked.");
    });
  }));

test("at 1280x720 the bar is below the scene and the chart, across the page, and all of the scene shows", () =>
  withPage({ width: 1280, height: 720 }, async (b) => {
    await b.key(keys.t);
    await b.evaluate("zelvora.showChart(true)");
    await b.waitUntil("!document.getElementById('time-bar').hidden && !document.getElementById('chart-panel').hidden");
    const boxes = await b.evaluate(`(() => { const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
      return { bar: box("time-bar"), stage: box("stage"), chart: box("chart-panel"), scrolls: document.getElementById("stage").classList.contains("scrolls") }; })()`);
    const why = JSON.stringify(boxes);
    assert.ok(boxes.stage.bottom <= boxes.bar.top + 0.5 && boxes.chart.bottom <= boxes.bar.top + 0.5, why);
    assert.ok(boxes.bar.left <= 0.5 && boxes.bar.right >= 1279.5 && boxes.bar.bottom <= 720.5, why);
    assert.equal(boxes.scrolls, false, why);
  }));

test("by touch on a phone the bar shows below the scene, never over it, and steps back", () =>
  withPage({ width: 390, height: 844, scale: 3, touch: true }, async (phone) => {
    await tapOn(phone, "#time-toggle");
    await tapOn(phone, "#pad-start");
    await phone.waitUntil("zelvora.time().interval >= 3");
    await tapOn(phone, "#time-bar button[data-command=stepBack]");
    await phone.waitUntil("!zelvora.time().playing");
    const back = await time(phone);
    assert.equal(back.position, back.duration - 150);
    const boxes = await phone.evaluate(`(() => { const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
      return { bar: box("time-bar"), stage: box("stage"), controls: box("controls"), scrolls: document.getElementById("stage").classList.contains("scrolls"),
        targets: [...document.querySelectorAll("#time-bar button:not([hidden]), #time-bar input")].map((e) => e.getBoundingClientRect().height) }; })()`);
    // Below the scene as in the window: the scene, its on-screen controls, then the bar at the foot.
    assert.ok(boxes.stage.bottom <= boxes.controls.top && boxes.controls.bottom <= boxes.bar.top && boxes.bar.bottom <= 844.5,
      JSON.stringify(boxes));
    assert.equal(boxes.scrolls, false, "the whole scene fits the stage");
    for (const h of boxes.targets) assert.ok(h >= 44, `a target ${h} px high`);
  }));

test("F1 and the ? button show the keys; Esc closes them and the demo goes on", () =>
  withPage({}, async (b) => {
    await b.key(keys.t);
    await b.waitUntil("!document.getElementById('time-bar').hidden");
    await b.evaluate("document.getElementById('scene').focus()");  // Space on a focused button presses it
    await b.key(keys.space);
    await b.waitUntil("zelvora.time().playing");
    for (const open of [() => b.key(keys.f1), () => clickOn(b, "#time-bar button[data-command=help]")]) {
      await open();
      await b.waitUntil("document.getElementById('zv-help').open");
      // The window's help style, which the dialog takes from the core: paper white, a navy edge and
      // title, 18 px inside the edge, the body at 15 px and the title at 19.
      assert.deepEqual(JSON.parse(await b.evaluate(`JSON.stringify((() => { const d = getComputedStyle(document.getElementById('zv-help'));
        const t = getComputedStyle(document.getElementById('zv-help-title'));
        return [d.backgroundColor, d.borderTopColor, d.borderTopWidth, d.paddingTop, d.fontSize, t.fontSize, t.color]; })())`)),
        ["rgb(255, 255, 244)", "rgb(0, 0, 128)", "2px", "18px", "15px", "19px", "rgb(0, 0, 128)"]);
      await b.key(keys.escape);
      await b.waitUntil("!document.getElementById('zv-help').open");
      assert.equal(await b.evaluate("document.getElementById('ended').hidden"), true);
      assert.equal(JSON.parse(await b.evaluate("zelvora.state()")).closed, false);
    }
    assert.equal((await time(b)).playing, true, "the demo still runs");
    assert.doesNotMatch(await b.evaluate("zelvora.recording()"), /^key 27$/m);
  }));

test("in a replay the bar shows itself, and its slider, End and Home go to any moment of the whole recording", () =>
  withPage({}, async (b) => {
    await b.evaluate(`zelvora.replay("key 32\\nadvance 600000\\nkey 32\\n")`);
    await b.waitUntil("!document.getElementById('time-bar').hidden && zelvora.time().duration === 600000");
    const slider = await box(b, "#time-bar input[type=range]");
    await b.click(slider.x + slider.w / 2, slider.y + slider.h / 2);
    await b.waitUntil("!zelvora.time().playing && Math.abs(zelvora.time().position - 300000) < 60000", 60000);
    await b.key(keys.end);
    await heldAt(b, 600000);
    assert.equal((await time(b)).interval, 4000);
    await b.key(keys.home);
    await heldAt(b, 0);
    assert.equal((await time(b)).interval, 0);
    assert.equal(await b.evaluate("zelvora.scene().replaying"), true, "going back and forth stays within the replay");
  }));

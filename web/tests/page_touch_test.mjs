// SPDX-License-Identifier: MIT
// The page by touch on tablets and phones, upright and on their side: the on-screen controls fit
// and drive the car as the keys do, and the drive replays in zelvora-script; the time bar's slider
// and step buttons by a finger.
//   node page_touch_test.mjs WEB_BUILD_DIR NATIVE_ZELVORA_SCRIPT [DESKTOP_RENDER ZELVORA_DEMO]
import { test } from "node:test";
import assert from "node:assert/strict";
import { keys, tap, tapOn } from "./cdp.mjs";
import { box, openPage, overlaps, runScript, state } from "./page_harness.mjs";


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
      // Zellen zeigen reveals the cells as a click does (once they show, it hides them in the view).
      await tap(b, "pad-reveal");
      await until("s.cellsVisible.every((v) => v)");
      await tap(b, "pad-start");
      await until("s.intervalCount >= 3");
      await tap(b, "pad-right", 1500);  // held: repeats as a held key
      await until("s.intervalCount >= 5");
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
      assert.match(recording, /\npress 1 [^]*\nkey 32\n[^]*\npress 2 [^]*\nkey 40\n[^]*\nkey 32\n$/);
      // The touch drive replays to the same state line as the same commands by key.
      const [replayed] = runScript(recording + "state\n");
      assert.deepEqual(replayed, pageState);
    } finally {
      await b.close();
    }
  });
}

test("by touch the time bar's slider goes to the moment tapped, its step buttons step, and Space then reaches the scene", async () => {
  const b = await openPage({ width: 390, height: 844, scale: 3, touch: true });
  try {
    const time = () => b.evaluate("zelvora.time()");
    await tap(b, "time-toggle");
    await tap(b, "pad-start");
    await b.waitUntil("zelvora.time().interval >= 20");
    await tap(b, "pad-start");
    await b.waitUntil("!zelvora.time().playing && !zelvora.framePending()");
    const { duration } = await time();

    // A tap (a real finger, not a click) at 30% of the slider: the drive there, held.
    const slider = await b.evaluate(`(() => { const r = document.querySelector("#time-bar input[type=range]").getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; })()`);
    const [x, y] = [slider[0] + slider[2] * 0.3, slider[1] + slider[3] / 2];
    await b.page("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
    await b.page("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await b.waitUntil(`zelvora.time().position < ${duration} && !zelvora.time().playing && !zelvora.framePending()`);
    const byTap = await b.evaluate("JSON.stringify([zelvora.time().position, zelvora.state()])");
    const [moment] = JSON.parse(byTap);
    // Within the thumb's half width of 30%, as the range maps its track.
    assert.ok(Math.abs(moment - duration * 0.3) < duration * 0.12, `${moment} of ${duration}`);
    // The slider set to that moment as the bar sets it: the same state.
    await b.evaluate("zelvora.seek(0)");
    await b.evaluate(`(() => { const s = document.querySelector(".zv-tb-slider"); s.value = String(${moment});
      s.dispatchEvent(new Event("input", { bubbles: true })); s.dispatchEvent(new Event("change", { bubbles: true })); })()`);
    await b.waitUntil(`zelvora.time().position === ${moment} && !zelvora.framePending()`);
    assert.equal(await b.evaluate("JSON.stringify([zelvora.time().position, zelvora.state()])"), byTap);

    // The step buttons by touch: two back, one on.
    await tapOn(b, "#time-bar [data-command=stepBack]");
    await b.waitUntil(`zelvora.time().position === ${moment - 150}`);
    await tapOn(b, "#time-bar [data-command=stepBack]");
    await b.waitUntil(`zelvora.time().position === ${moment - 300}`);
    await tapOn(b, "#time-bar [data-command=stepForward]");
    await b.waitUntil(`zelvora.time().position === ${moment - 150}`);
    // The keys went back to the scene: Space plays rather than pressing the button again.
    await b.waitUntil("document.activeElement === document.getElementById('scene')");
    await b.key(keys.space);
    await b.waitUntil("zelvora.time().playing");
    await b.waitUntil(`zelvora.time().position > ${moment}`);
  } finally {
    await b.close();
  }
});

// Every caption and figure of the scene as the list sets it: its text, its box and its size in CSS
// pixels (the run's size in its own pixels times its device pixels each, over the ratio), and the
// field's box.
const sceneTexts = `(() => {
  const p = zelvora.painter(), U = p.u32, F = p.f64, r = p.dpr, layer = p.layer(LayerId.scene), texts = [];
  for (let i = layer.first; i < layer.first + layer.count; ++i) {
    const u = (p.cmds + commandBytes * i) >> 2, f = (p.cmds + commandBytes * i + 32) >> 3;
    if (U[u] !== Op.text) continue;
    const text = new TextDecoder().decode(p.u8.subarray(p.strs + U[u + 4], p.strs + U[u + 4] + U[u + 5]));
    texts.push({ text, x: F[f] / r, y: F[f + 1] / r, w: F[f + 2] * F[f + 5] / r, h: F[f + 3] * F[f + 5] / r, px: F[f + 4] * F[f + 5] / r });
  }
  const field = p.layer(LayerId.field);
  return { texts, field: { x: field.x / r, y: field.y / r, w: field.w / r, h: field.h / r },
    scene: { w: p.cssWidth, h: p.cssHeight } };
})()`;

for (const [width, height, timeBar] of [[390, 844, false], [390, 844, true], [844, 390, false], [844, 390, true]]) {
  test(`on a phone at ${width}x${height}${timeBar ? " with the time bar" : ""} every caption and figure is at least 12 CSS px, nothing over another`, async () => {
    const b = await openPage({ width, height, scale: 3, touch: true });
    try {
      if (timeBar) {
        await tap(b, "time-toggle");
        await b.waitUntil("!document.getElementById('time-bar').hidden");
      }
      await b.waitUntil("!zelvora.framePending()");
      const { texts, field, scene } = await b.evaluate(sceneTexts);
      assert.equal(texts.length, (await b.evaluate("zelvora.scene().labels.length")), "the panel's captions and figures and the title");
      for (const t of texts) {
        assert.ok(t.px >= 12, `"${t.text}" is ${t.px.toFixed(2)} CSS px`);
        assert.ok(!overlaps(t, field), `"${t.text}" lies over the field`);
        assert.ok(t.x >= 0 && t.y >= 0 && t.x + t.w <= scene.w + 0.5 && t.y + t.h <= scene.h + 0.5, `"${t.text}" is off the scene`);
      }
      // Right-aligned figures and their captions share a row: apart, as every two texts are.
      for (let i = 0; i < texts.length; ++i)
        for (let j = i + 1; j < texts.length; ++j)
          assert.ok(!overlaps(texts[i], texts[j]), `"${texts[i].text}" and "${texts[j].text}" overlap`);
      // The scene fits the stage, which leaves the controls and the time bar free.
      const stage = await box(b, "#stage");
      assert.equal(await b.evaluate("document.getElementById('stage').classList.contains('scrolls')"), false, "the scene fits");
      assert.ok(scene.w <= stage.w + 0.5 && scene.h <= stage.h + 0.5, `${scene.w}x${scene.h} in ${stage.w}x${stage.h}`);
      for (const id of ["controls", ...(timeBar ? ["time-bar"] : [])]) assert.ok(!overlaps(await box(b, `#${id}`), stage), `#${id} covers the scene`);
      // A tap on the band between the panel's rows reveals the cells, as a click there does.
      const band = await b.evaluate(`(() => { const c = document.getElementById("scene").getBoundingClientRect(); return [c.x, c.y]; })()`);
      const first = texts.find((t) => t.text.startsWith("Zentraler"));
      const [x, y] = [band[0] + first.x - 4, band[1] + first.y + first.h / 2];
      await b.page("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
      await b.page("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
      await b.waitUntil("JSON.parse(zelvora.state()).cellsVisible.every((v) => v)");
    } finally {
      await b.close();
    }
  });
}

test("on a phone upright two fingers spread zoom the field and the panel, and the scene then scrolls", async () => {
  const b = await openPage({ width: 390, height: 844, scale: 3, touch: true });
  try {
    await b.waitUntil("!zelvora.framePending()");
    const before = await b.evaluate(sceneTexts);
    const mid = await b.evaluate("(() => { const r = document.getElementById('stage').getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()");
    const touch = (type, pts) => b.page("Input.dispatchTouchEvent", { type, touchPoints: pts.map(([x, y], id) => ({ x, y, id })) });
    await touch("touchStart", [[mid[0] - 20, mid[1]], [mid[0] + 20, mid[1]]]);
    for (let d = 24; d <= 90; d += 6) await touch("touchMove", [[mid[0] - d, mid[1]], [mid[0] + d, mid[1]]]);
    await touch("touchEnd", []);
    await b.waitUntil(`zelvora.painter().cssHeight > ${before.scene.h} && !zelvora.framePending()`);
    const after = await b.evaluate(sceneTexts);
    assert.ok(after.field.w > before.field.w, `the field ${before.field.w} -> ${after.field.w} CSS px`);
    const size = (s) => Math.min(...s.texts.map((t) => t.px));
    assert.ok(size(after) > size(before), `the figures ${size(before)} -> ${size(after)} CSS px`);
    assert.equal(await b.evaluate("document.getElementById('stage').classList.contains('scrolls')"), true);
    assert.ok(!/^press /m.test(await b.evaluate("zelvora.recording()")), "a pinch presses nothing");
  } finally {
    await b.close();
  }
});

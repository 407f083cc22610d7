// SPDX-License-Identifier: MIT
// The page for a keyboard and a screen reader, and the site: axe-core, the tab order and a closed
// file chooser, the files of the site and its zip (what a screen reader reads: page_speech_test.mjs).
//   node page_access_test.mjs WEB_BUILD_DIR NATIVE_ZELVORA_SCRIPT [DESKTOP_RENDER ZELVORA_DEMO]
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { keys } from "./cdp.mjs";
import { axePath, buildDir, index, openPage, webDir } from "./page_harness.mjs";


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

test("Tab reaches every control and the scene; a closed chooser hands the focus to the scene, and Space starts the car", async () => {
  const b = await openPage();
  try {
    await b.page("Page.setInterceptFileChooserDialog", { enabled: true });
    const order = [];
    for (let i = 0; i < 9; ++i) {
      await b.key(keys.tab);
      order.push(await b.evaluate("document.activeElement.id"));
    }
    assert.deepEqual(order, ["record", "open-replay", "controls-toggle", "time-toggle", "chart-toggle", "legend-toggle",
      "language", "start-button", "scene"]);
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

test("the site holds only what the page loads, the fonts' licences and a README; the zip the same", async () => {
  const listing = (dir, prefix = "") => readdirSync(dir, { withFileTypes: true }).flatMap((e) =>
    e.isDirectory() ? listing(join(dir, e.name), `${prefix}${e.name}/`) : [`${prefix}${e.name}`]).sort();
  const site = listing(webDir);
  assert.deepEqual(site, ["README.txt", "fonts/EBGaramond12-Bold.otf", "fonts/LICENSE-EBGaramond.txt",
    "fonts/LICENSE-Liberation.txt", "fonts/LiberationSans-Bold.ttf", "fonts/LiberationSans-Regular.ttf", "index.html",
    "page.css", "page_keys.js", "page_main.js", "page_speech.js", "page_touch.js", "page_words.js", "words.js", "pictures/car.svg", "pictures/icon.svg",
    "pictures/logo.bmp", "pictures/logo.svg", "scene_painter.js", "drive_link.js", "save_file.js", "time_bar.css", "time_bar.js", "time_keys.js", "zelvora_core.js",
    "number_format.js", "help_dialog.js", "page_language.js",
    "chart_panel.css", "chart_panel.js", "legend_panel.js", "pinch_zoom.js", "start_hint.js",
    "page_clock.js", "page_input.js", "page_replay.js", "page_spoken.js", "page_layout.js", "car_layer.js", "display_list.js"].sort());
  const html = readFileSync(index, "utf8");
  for (const [, src] of html.matchAll(/(?:src|href)="([^"#:]+)"/g)) assert.ok(site.includes(src), `index.html loads ${src}`);
  const zip = join(buildDir, "..", "build-web.zip");
  if (existsSync(zip)) {
    const r = spawnSync("python3", ["-m", "zipfile", "-l", zip]);
    const names = r.stdout.toString().split("\n").slice(1).map((l) => l.split(/\s{2,}/)[0]).filter((n) => n && !n.endsWith("/")).sort();
    assert.deepEqual(names, site);
  }
});

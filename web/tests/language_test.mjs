// SPDX-License-Identifier: MIT
// The page in English and in German: the language follows ?lang=, the browser's languages and the
// language button (remembered); the page's lang attribute, its own texts, the help and the panel's
// captions follow at once; the model's state lines and a replayed drive are the same bytes in both.
//   node language_test.mjs WEB_BUILD_DIR
import { test } from "node:test";
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { Browser, chromiumPath, keys } from "./cdp.mjs";

const buildDir = resolve(process.argv[2] || "build-web-cmake");
const webDir = existsSync(join(buildDir, "site", "index.html")) ? join(buildDir, "site") : buildDir;
const index = pathToFileURL(join(webDir, "index.html")).href;
if (!existsSync(join(webDir, "index.html")) || !chromiumPath()) {
  console.log("SKIP: the page is not built (make web) or Chromium is missing");
  process.exit(77);
}

const drive = "resize 15360\nkey 32\nadvance 900\nkey 39\nadvance 600\nstate\nkey 37\nadvance 1200\npress 2 100 9000\nstate\n";

async function open(query, extraArgs = []) {
  const b = await Browser.launch({ width: 1280, height: 720, extraArgs });
  await b.navigate(index + query);
  await b.waitUntil("document.documentElement.dataset.ready === '1'");
  return b;
}

test("the page in English, at once and without losing the drive", async () => {
  const b = await open("?lang=en");
  try {
    assert.equal(await b.evaluate("document.documentElement.lang"), "en");
    assert.equal(await b.evaluate("document.getElementById('record').textContent"), "Save drive");
    assert.equal(await b.evaluate("document.getElementById('scene').getAttribute('aria-label')"), "Demo: field and overview map");
    assert.equal(await b.evaluate("tr('Anzahl Messungen:')"), "Measurements:");
    await b.key(keys.t);
    assert.equal(await b.evaluate("document.querySelector('#time-bar [data-command=link]').textContent"), "Copy link");
    assert.match(await b.evaluate("document.querySelector('#time-bar .zv-tb-time').textContent"), /^0:00\.0$/);
    await b.evaluate("document.getElementById('scene').focus()");
    await b.key(keys.f1);
    assert.equal(await b.evaluate("document.getElementById('zv-help-title').textContent"), "Keys and mouse");
    assert.match(await b.evaluate("document.getElementById('zv-help').textContent"), /One interval back/);
    await b.key(keys.escape);
    assert.equal(await b.evaluate("document.getElementById('zv-help').open"), false);
    // A drive under way, then German with the button: the drive goes on where it was.
    await b.key(keys.space);
    await b.waitUntil("zelvora.time().interval >= 2");
    await b.key(keys.space);
    // The figures saved as CSV in English conventions: an English header, commas, decimal points.
    const english = (await b.evaluate("zelvora.intervalCsv()")).replace(/^\ufeff/, "");
    assert.ok(english.startsWith("Interval,Simulated time (ms),Drive time (ms),"), english.slice(0, 80));
    assert.match(english.split("\n")[1], /^1,\d+,150,[0-9.,]+$/);
    const before = await b.evaluate("zelvora.state()");
    await b.evaluate("document.getElementById('language').click()");
    await b.waitUntil("document.documentElement.lang === 'de'");
    assert.equal(await b.evaluate("document.getElementById('record').textContent"), "Fahrt speichern");
    assert.equal(await b.evaluate("zelvora.state()"), before);
    const german = (await b.evaluate("zelvora.intervalCsv()")).replace(/^\ufeff/, "");
    assert.ok(german.startsWith("Intervall;Simulierte Zeit (ms);Fahrzeit (ms);"), german.slice(0, 80));
    assert.equal(german.split("\n")[1], english.split("\n")[1].replaceAll(",", ";"), "the same figures (whole numbers here)");
    // The help, closed at the switch, opens in German.
    await b.evaluate("document.getElementById('scene').focus()");
    await b.key(keys.f1);
    assert.equal(await b.evaluate("document.getElementById('zv-help-title').textContent"), "Tasten und Maus");
    assert.match(await b.evaluate("document.getElementById('zv-help').textContent"), /Ein Intervall zurück/);
    await b.key(keys.escape);
    // The time bar anew in German, and its buttons still work.
    assert.equal(await b.evaluate("document.querySelector('#time-bar [data-command=link]').textContent"), "Link kopieren");
    const position = await b.evaluate("zelvora.time().position");
    await b.evaluate("document.querySelector('#time-bar [data-command=stepBack]').click()");
    assert.ok(await b.evaluate("zelvora.time().position") < position, "one interval back");
    assert.equal(await b.evaluate("localStorage.getItem('zelvora-language')"), "de");
    // L switches back, and is no key of the model.
    await b.key({ key: "l", code: "KeyL", keyCode: 76, text: "l" });
    await b.waitUntil("document.documentElement.lang === 'en'");
    assert.doesNotMatch(await b.evaluate("zelvora.recording()"), /^key 76$/m);
  } finally {
    await b.close();
  }
});

test("the first of the browser's languages the catalogue has, German where none is", async () => {
  for (const [langs, shown] of [["fr-FR,en-GB,de", "en"], ["it,fr", "de"], ["de-AT,en", "de"]]) {
    const b = await open("", [`--accept-lang=${langs}`]);
    try {
      assert.equal(await b.evaluate("document.documentElement.lang"), shown, langs);
    } finally {
      await b.close();
    }
  }
});

test("a replayed drive prints the same state lines in both languages", async () => {
  const lines = {};
  for (const lang of ["de", "en"]) {
    const b = await open(`?lang=${lang}`);
    try {
      assert.equal(await b.evaluate(`zelvora.replay(${JSON.stringify(drive)})`), true);
      await b.waitUntil("zelvora.replayStates.length >= 2", 20000);
      lines[lang] = await b.evaluate("zelvora.replayStates.join('\\n')");
    } finally {
      await b.close();
    }
  }
  assert.equal(lines.en, lines.de);
});

/// The texts and read attributes of the page that are still words of the catalogue in the language
/// shown before (`words`: German -> those words), where the language shown now has others.
const leftOver = (words) => `(() => {
  const before = new Map(${words});
  const stale = new Set([...before].filter(([g, w]) => tr(g) !== w).map(([, w]) => w));
  const left = [];
  for (const e of document.querySelectorAll("body *")) {
    if (e.closest("dialog:not([open])")) continue;  // not shown: a closed help takes its words when it opens
    for (const a of readAttributes) if (stale.has(e.getAttribute(a))) left.push("#" + e.id + " " + a + ": " + e.getAttribute(a));
    for (const n of e.childNodes)
      if (n.nodeType === 3 && stale.has(n.textContent.trim())) left.push(e.tagName + "#" + e.id + ": " + n.textContent.trim());
  }
  return left;
})()`;

/// In the same task as a click of the language button: the texts and read attributes of the page
/// in words of the language shown now (where they differ from the other's) whose element does not
/// say that language (its nearest `lang`) for a screen reader's voice.
const wrongVoiceAfterClick = (words, code) => `(() => {
  const before = new Map(${words});
  document.getElementById("language").click();
  const code = ${JSON.stringify(code)};
  const fresh = new Set([...before].filter(([g, w]) => tr(g) !== w).map(([g]) => tr(g)));
  const wrong = [];
  for (const e of document.querySelectorAll("body *")) {
    if (e.closest("#language, dialog:not([open])")) continue;  // it names the other language; not shown
    const voice = e.closest("[lang]")?.lang ?? document.documentElement.lang;
    if (voice === code) continue;
    for (const a of readAttributes) if (fresh.has(e.getAttribute(a))) wrong.push(e.tagName + "#" + e.id + " " + a + ": " + voice);
    for (const n of e.childNodes) if (n.nodeType === 3 && fresh.has(n.textContent.trim())) wrong.push(e.tagName + "#" + e.id + ": " + voice);
  }
  return wrong;
})()`;

/// How many elements of the page carry each read attribute.
const readAttributeCounts = `JSON.stringify(readAttributes.map((a) => document.querySelectorAll("[" + a + "]").length))`;

test("after a switch nothing the page shows is left in the language before", async () => {
  const b = await open("?lang=de");
  try {
    // Every part the page builds once: the time bar, the chart, the explanation with the on-screen controls.
    await b.key(keys.t);
    await b.key({ key: "g", code: "KeyG", keyCode: 71, text: "g" });
    await b.evaluate("document.getElementById('controls-toggle').click()");
    await b.key({ key: "e", code: "KeyE", keyCode: 69, text: "e" });
    const attributes = await b.evaluate(readAttributeCounts);
    const explanation = "document.querySelector('#legend-panel .zv-legend-scroll > .visually-hidden').textContent";
    assert.match(await b.evaluate(explanation), /^Was die Szene zeigt/);
    for (const [lang, said] of [["en", /^What the scene shows/], ["de", /^Was die Szene zeigt/]]) {
      const words = await b.evaluate("JSON.stringify([...shownWords])");
      // At once, each changed text in the voice of its language.
      assert.deepEqual(await b.evaluate(wrongVoiceAfterClick(words, lang)), [], `in the wrong voice after the switch to ${lang}`);
      assert.deepEqual(await b.evaluate(leftOver(words)), [], `left over after the switch to ${lang}`);
      // The help, closed at the switch, opens in the words shown.
      await b.evaluate("document.getElementById('scene').focus()");
      await b.key(keys.f1);
      assert.equal(await b.evaluate("document.getElementById('zv-help').open"), true);
      assert.deepEqual(await b.evaluate(leftOver(words)), [], `left over in the help after the switch to ${lang}`);
      await b.key(keys.escape);
      // The page's own language after the frame; the explanation in the words shown.
      await b.waitUntil(`document.documentElement.lang === ${JSON.stringify(lang)}`);
      assert.match(await b.evaluate(explanation), said);
    }
    // Two switches in one task: the root takes the last one's language and keeps it.
    await b.evaluate("document.getElementById('language').click(); document.getElementById('language').click()");
    await b.waitUntil("rootLanguage === null");  // nothing more to come for the root
    assert.equal(await b.evaluate("document.documentElement.lang"), "de");
    assert.equal(await b.evaluate("document.getElementById('record').closest('[lang]').lang"), "de");
    // No read attribute gained or lost: a switch writes only where a text of the catalogue was.
    assert.equal(await b.evaluate(readAttributeCounts), attributes);
    assert.equal(await b.evaluate("document.getElementById('chart-toggle').title"), "Verlauf (G)");
  } finally {
    await b.close();
  }
});

test("the chart's words follow a switch while nothing else moves", async () => {
  const b = await open("?lang=de");
  try {
    await b.key({ key: "g", code: "KeyG", keyCode: 71, text: "g" });
    await b.waitUntil("zelvora.chartTexts()[0] === 'Verlauf (aufsummiert über die Fahrzeit)'");
    await b.key({ key: "l", code: "KeyL", keyCode: 76, text: "l" });
    assert.equal(await b.evaluate("zelvora.chartTexts()[0]"), "History (summed over the drive time)");
    await b.key({ key: "l", code: "KeyL", keyCode: 76, text: "l" });
    assert.equal(await b.evaluate("zelvora.chartTexts()[0]"), "Verlauf (aufsummiert über die Fahrzeit)");
  } finally {
    await b.close();
  }
});

/// The page's live region as the accessibility tree has it: its role, how it speaks, and its words.
async function liveRegion(b) {
  const { root } = await b.page("DOM.getDocument");
  const { nodeId } = await b.page("DOM.querySelector", { nodeId: root.nodeId, selector: "#spoken" });
  const { nodes } = await b.page("Accessibility.getPartialAXTree", { nodeId, fetchRelatives: true });
  const region = nodes.find((n) => n.role?.value === "status");
  const text = nodes.filter((n) => n.role?.value === "StaticText").map((n) => n.name?.value).join("");
  return { live: (region?.properties ?? []).find((p) => p.name === "live")?.value?.value, text };
}

test("a switch of language is told to a screen reader at once, in the new language and its voice", async () => {
  const b = await open("?lang=de");
  try {
    await b.page("Accessibility.enable");
    // Under way, with a cell just told: the switch does not wait for the cell's time to pass.
    await b.key(keys.space);
    await b.waitUntil("/Zelle/.test(document.getElementById('spoken').textContent)");
    for (const [key, lang, said, figure] of [
      [{ key: "l", code: "KeyL", keyCode: 76, text: "l" }, "en", "Language: English", "Multi-hop to base:"],
      [{ key: "L", code: "KeyL", keyCode: 76, text: "L", modifiers: 8 }, "de", "Sprache: Deutsch", "Multi-Hop an Basis:"],
    ]) {
      await b.key(key);
      // With the key's task: the live region's words and their language together; the page's own
      // language follows after the frame.
      assert.equal(await b.evaluate("document.getElementById('spoken').closest('[lang]').lang"), lang);
      const region = await liveRegion(b);
      assert.equal(region.live, "polite");
      assert.match(region.text, new RegExp(`^${said}`), lang);
      await b.waitUntil(`document.documentElement.lang === ${JSON.stringify(lang)}`);
      // The figures follow at the scene's pace, once a second while driving.
      await b.waitUntil(`document.getElementById('figure-list').textContent.includes(${JSON.stringify(figure)})`);
      const { nodes } = await b.page("Accessibility.getFullAXTree");
      assert.ok(nodes.some((n) => !n.ignored && n.role?.value === "StaticText" && (n.name?.value ?? "").includes(figure)),
        `the figures in the tree in ${lang}`);
    }
  } finally {
    await b.close();
  }
});

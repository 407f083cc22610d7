// SPDX-License-Identifier: MIT
// What a screen reader gets from the page, read from headless Chromium's accessibility tree: every
// figure whole (approach, row and number) and no row caption alone, the field and the map in the
// window's words, and in a polite live region what the page says of its own accord with the
// window's sentences at the window's pace: a cell unasked, the summary every 15 s and at once on Z,
// the pause, never two updates within 2 s unasked; the figures written at most once a second.
//   node page_speech_test.mjs BUILD_WEB_CMAKE
import { test } from "node:test";
import assert from "node:assert/strict";
import { Browser, keys } from "./cdp.mjs";
import { pageUrl } from "./page_harness.mjs";

const z = { key: "z", code: "KeyZ", keyCode: 90, text: "z" };

/// Notes, from before the page's scripts run, each write of the live region and of the figures,
/// with the page's clock when the page wrote them (not when the observer is told, which on a busy
/// machine may be a frame's work later).
const observer = `(() => {
  window.__said = []; window.__written = [];
  let wroteAt = null;
  // A text is written as an element's text or as its text node's.
  for (const [proto, name] of [[Node.prototype, "textContent"], [Node.prototype, "nodeValue"], [CharacterData.prototype, "data"]]) {
    const was = Object.getOwnPropertyDescriptor(proto, name);
    Object.defineProperty(proto, name, { ...was, set(value) {
      if (wroteAt === null) wroteAt = performance.now();
      was.set.call(this, value);
    } });
  }
  new MutationObserver((records) => {
    const at = wroteAt ?? performance.now();
    wroteAt = null;
    const spoken = document.getElementById("spoken"), list = document.getElementById("figure-list");
    // Every write, the same words again too (the page marks them with a no-break space to have them told).
    if (spoken && spoken.textContent && records.some((r) => spoken.contains(r.target)))
      window.__said.push({ at, text: spoken.textContent.replace(/\u00a0$/, "") });
    if (list) {
      const text = [...list.children].map((li) => li.textContent).join("|");
      if (text !== (window.__written.at(-1) || {}).text) window.__written.push({ at, text });
    }
  }).observe(document, { subtree: true, childList: true, characterData: true });
})()`;

async function openPage() {
  const b = await Browser.launch({ width: 1280, height: 900 });
  await b.page("Page.addScriptToEvaluateOnNewDocument", { source: observer });
  await b.navigate(pageUrl);
  await b.waitUntil("document.documentElement.dataset.ready === '1'");
  await b.page("Accessibility.enable");
  return b;
}

/// The accessibility tree's nodes that are not ignored, as { role, name, live }.
async function axNodes(b) {
  const { nodes } = await b.page("Accessibility.getFullAXTree");
  return nodes.filter((n) => !n.ignored).map((n) => ({
    role: n.role?.value, name: n.name?.value ?? "",
    live: (n.properties ?? []).find((p) => p.name === "live")?.value?.value,
  }));
}

/// The live region as the tree has it: a polite status; and what it holds now.
async function liveText(b) {
  const { root } = await b.page("DOM.getDocument");
  const { nodeId } = await b.page("DOM.querySelector", { nodeId: root.nodeId, selector: "#spoken" });
  const { nodes } = await b.page("Accessibility.getPartialAXTree", { nodeId, fetchRelatives: false });
  const region = nodes[0];
  assert.equal(region.role?.value, "status");
  assert.equal((region.properties ?? []).find((p) => p.name === "live")?.value?.value, "polite");
  return b.evaluate("document.getElementById('spoken').textContent");
}

async function waitForSaid(b, pattern, after, what) {
  await b.waitUntil(`window.__said.slice(${after}).some((s) => ${pattern}.test(s.text))`, 60000).catch(() => {
    throw new Error(`no ${what} said`);
  });
  const said = await b.evaluate("window.__said");
  return said.findIndex((s, i) => i >= after && pattern.test(s.text));
}

test("each figure whole, the field and the map in the tree; the pace and the window's sentences in the live region", async () => {
  const b = await openPage();
  try {
    // A list item's words are its text's node.
    const names = (await axNodes(b)).filter((n) => n.role === "StaticText").map((n) => n.name);
    for (const approach of ["Zentraler Ansatz (extrem)", "Verteilter Ansatz (VE-VIR)"])
      for (const row of ["Multi-Hop an Basis:", "Intern an Nachbarn:", "Aktive Knoten:", "Knoten in Standby:"]) {
        assert.ok(names.includes(`${approach}, ${row} 0`), `${approach}, ${row} 0 in ${names.join(" | ")}`);
        assert.ok(!names.includes(row), `${row} alone`);
      }
    assert.ok(names.includes("Anzahl Messungen: 0"), names.join(" | "));
    const texts = (await axNodes(b)).map((n) => n.name);
    assert.ok(texts.includes("Übersichtskarte: wahrer Weg des Autos als graue Punkte, verfolgter Weg von Knoten zu Knoten als dunkelblaue Linien"));
    assert.ok(texts.includes("Auto im Feld, noch nicht gemessen"), texts.join(" | "));

    await b.key(keys.space);
    const cell = await waitForSaid(b, /^Zelle [1-9], Leiterknoten \d+$/, 0, "cell");
    assert.match(await liveText(b), /^(Zelle|Nach) /);
    await b.key(keys.right);
    const first = await waitForSaid(b, /^Nach \d+:\d\d,\d: zentral \d+ Nachrichten an die Basis, verteilt \d+, 81-mal so viele$/, cell + 1, "summary");
    const before = (await b.evaluate("window.__said")).length;
    await b.key(z);
    const asked = await waitForSaid(b, /^Nach \d+:\d\d,\d: zentral /, before, "summary on Z");
    const pausedAt = await b.evaluate("performance.now()");
    await b.key(keys.space);
    const paused = await waitForSaid(b, /^Angehalten bei \d+:\d\d,\d$/, asked + 1, "pause");
    const said = await b.evaluate("window.__said");
    // Unasked, two updates are at least 2 s apart on the page's clock (the one on Z comes at once).
    for (let i = 1; i <= paused; ++i)
      if (i !== asked) assert.ok(said[i].at - said[i - 1].at >= 1990, `${said[i - 1].text} then ${said[i].text}`);
    assert.ok(first > cell);
    // While driving, the figures are written at most once a second.
    const written = (await b.evaluate("window.__written")).filter((w) => w.at > said[cell].at && w.at < pausedAt);
    assert.ok(written.length >= 2, `${written.length} writes`);
    for (let i = 1; i < written.length; ++i) assert.ok(written[i].at - written[i - 1].at >= 990, `${written[i].at - written[i - 1].at} ms`);
    // Paused, the tree's figures are the model's.
    const state = JSON.parse(await b.evaluate("zelvora.state()"));
    const items = (await axNodes(b)).filter((n) => n.role === "StaticText").map((n) => n.name);
    assert.ok(items.includes(`Zentraler Ansatz (extrem), Multi-Hop an Basis: ${state.labels.lblBase[0]}`), items.join(" | "));
    assert.ok(items.includes(`Anzahl Messungen: ${state.labels.lblIntervals}`));
    // Z never reached the model: no key 90 in the drive's recording.
    assert.doesNotMatch(await b.evaluate("zelvora.recording()"), /^key 90\b/m);
  } finally {
    await b.close();
  }
});

// SPDX-License-Identifier: MIT
// The page's language: the address's ?lang=de or ?lang=en, else the one chosen with the language
// button before (remembered in the browser), else the first of the browser's languages the
// catalogue has, else German. A change shows at once and leaves the drive as it is; the page's
// `lang` follows, so that a screen reader speaks with the right voice.
"use strict";

const languageCodes = ["de", "en"];
const languageStoreKey = "zelvora-language";

/// The page's own texts in index.html (German there, for the first picture before the core).
const pageTexts = [
  ["#record", "text", trNoop("Fahrt speichern")],
  ["#open-replay", "text", trNoop("Aufzeichnung abspielen …")],
  ["#stop-replay", "text", trNoop("Abspielen beenden")],
  ["#controls-toggle", "text", trNoop("Bedienfeld")],
  ["#time-toggle", "text", trNoop("Zeitleiste")],
  ["#time-toggle", "title", trNoop("Zeitleiste (T)")],
  ["#chart-toggle", "text", trNoop("Verlauf")],
  ["#chart-toggle", "title", trNoop("Verlauf (G)")],
  ["#legend-toggle", "text", trNoop("Erklärung")],
  ["#legend-toggle", "title", trNoop("Legende und Erklärung (E)")],
  ["#start-hint-or", "text", trNoop("Leertaste oder")],
  ["#start-button", "aria-label", trNoop("Start")],
  ["#start-hint-starts", "text", trNoop("startet")],
  ["#loading", "text", trNoop("Die Demo wird geladen …")],
  ["#replay-bar", "aria-label", trNoop("Abgespielt")],
  ["#ended-text", "text", trNoop("Die Demo ist beendet.")],
  ["#restart", "text", trNoop("Neu starten")],
  ["#scene", "aria-label", trNoop("Demo: Feld und Übersichtskarte")],
  ["#map-description", "text", trNoop("Übersichtskarte: wahrer Weg des Autos als graue Punkte, verfolgter Weg von Knoten zu Knoten als dunkelblaue Linien")],
  ["#figures", "aria-label", trNoop("Kennzahlen")],
  ["#help", "text", trNoop("Leertaste startet und hält an, Pfeiltasten lenken, rechte Maustaste setzt das Auto zurück, ein Klick zeigt die Zellen, Z sagt die Zusammenfassung, Esc beendet die Demo, F1 zeigt alle Tasten.")],
  ["#chart-panel", "aria-label", trNoop("Verlauf")],
  ["#legend-panel", "aria-label", trNoop("Erklärung")],
  ["#controls", "aria-label", trNoop("Bedienfeld")],
  ["#pad-start", "text", trNoop("Start / Pause")],
  ["#pad-up", "aria-label", trNoop("Vorwärts")],
  ["#pad-reveal", "text", trNoop("Zellen zeigen")],
  ["#pad-left", "aria-label", trNoop("Nach links")],
  ["#pad-down", "aria-label", trNoop("Rückwärts")],
  ["#pad-right", "aria-label", trNoop("Nach rechts")],
  ["#pad-reset", "text", trNoop("Auto zurück")],
  ["#pad-end", "text", trNoop("Beenden")],
  ["#language", "title", trNoop("Sprache (L)")],
];

/// What of an element a person reads, besides its text.
const readAttributes = ["title", "aria-label", "alt", "placeholder", "aria-description", "aria-roledescription"];

/// The core's words of each language, and the way back from them to the German, taken from the
/// WebAssembly memory once per language: a switch only picks them.
const languageWords = [];

function wordsOf(core, language) {
  if (!languageWords[language]) {
    const shown = new Map(Object.entries(JSON.parse(core.UTF8ToString(core._zvWords()))));
    const german = new Map();
    for (const [g, text] of shown) if (g !== "" && !german.has(text)) german.set(text, g);
    languageWords[language] = { shown, german };
  }
  return languageWords[language];
}

/// What the page's parts built in the words shown before (`german`: those words -> German), in the
/// words shown now: every text and read attribute under `root` that is a whole text of the
/// catalogue, except under `skip` (parts that build their texts anew themselves). A text with parts
/// filled in is its part's to say anew. Only reads, then only writes: no layout between.
function retranslateTexts(root, german, skip) {
  const walker = document.createTreeWalker(root, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT,
    (n) => (skip.includes(n) ? NodeFilter.FILTER_REJECT : NodeFilter.FILTER_ACCEPT));
  const texts = [], attributes = [];
  for (let n = walker.currentNode; n; n = walker.nextNode()) {
    if (n.nodeType === Node.TEXT_NODE) {
      const value = n.data, text = value.trim();
      const g = text && german.get(text);
      if (g !== undefined) texts.push(n, value.replace(text, tr(g)));
      continue;
    }
    if (!n.hasAttributes()) continue;
    for (const a of readAttributes) {
      const value = n.getAttribute(a);
      const g = value && german.get(value);
      if (g !== undefined) attributes.push(n, a, tr(g));
    }
  }
  for (let i = 0; i < texts.length; i += 2) if (texts[i].data !== texts[i + 1]) texts[i].data = texts[i + 1];
  for (let i = 0; i < attributes.length; i += 3) attributes[i].setAttribute(attributes[i + 1], attributes[i + 2]);
}

/// The elements of `pageTexts`, looked up once.
let pageTextElements = null;

/// 0 German, 1 English: the language to start with.
function startLanguage(core) {
  const asked = new URLSearchParams(location.search).get("lang");
  if (languageCodes.includes(asked)) return languageCodes.indexOf(asked);
  let kept = null;
  try { kept = localStorage.getItem(languageStoreKey); } catch { /* storage refused: not remembered */ }
  if (languageCodes.includes(kept)) return languageCodes.indexOf(kept);
  const tags = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""]).join("\n");
  return core.ccall("zvPreferredLanguage", "number", ["string"], [tags]);
}

/// Shows `language` (0 or 1) from now on: the core's words, the page's texts, its `lang`.
/// `rebuild` (optional) builds anew the parts that make their texts themselves, at once after the
/// words change and before the page's other texts are written, and returns those parts' elements.
function showPageLanguage(core, language, remember, rebuild) {
  const before = shownWords && languageWords[core._zvLanguage()];
  // At the start both languages' words, so that no switch waits for them.
  if (!shownWords) for (const l of [1 - language, language]) { core._zvSetLanguage(l); wordsOf(core, l); }
  core._zvSetLanguage(language);
  shownWords = wordsOf(core, language).shown;
  const skip = rebuild ? rebuild() : [];
  // The panels the page built in the words shown before (the chart's, the explanation's).
  if (before && before.shown !== shownWords) retranslateTexts(document.body, before.german, skip);
  const code = languageCodes[language];
  if (document.documentElement.lang !== code) document.documentElement.lang = code;
  if (!pageTextElements) pageTextElements = pageTexts.map(([selector]) => document.querySelector(selector));
  pageTexts.forEach(([, where, german], i) => {
    const e = pageTextElements[i];
    if (!e) return;
    const text = tr(german);
    if (where === "text") { if (e.textContent !== text) e.textContent = text; }
    else if (e.getAttribute(where) !== text) e.setAttribute(where, text);
  });
  // The button names the other language in that language, as a reader of it looks for it.
  const button = document.getElementById("language");
  if (button) {
    const other = language === 0 ? "en" : "de";
    button.lang = other;
    button.textContent = other === "en" ? "English" : "Deutsch";
  }
  if (remember) {
    try { localStorage.setItem(languageStoreKey, code); } catch { /* storage refused: this visit only */ }
  }
}

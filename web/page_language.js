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

/// The texts and read attributes of a part the page built (the chart's, the explanation's) that
/// are whole texts of the catalogue: [node, where] ("text" for a text node, else the attribute's
/// name), collected once and again only after the part's elements changed. The rows of a table are
/// left out: figures, and their owner writes them anew in the language shown.
class PartTexts {
  constructor(root) {
    this.root = root;
    this.found = null;
    new MutationObserver(() => { this.found = null; }).observe(root, { childList: true, subtree: true });
  }

  /// The places, found in the words shown before (`german`: those words -> German).
  places(german) {
    if (this.found) return this.found;
    const found = [];
    const walker = document.createTreeWalker(this.root, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT,
      (n) => (n.nodeName === "TBODY" ? NodeFilter.FILTER_REJECT : NodeFilter.FILTER_ACCEPT));
    for (let n = walker.currentNode; n; n = walker.nextNode()) {
      if (n.nodeType === Node.TEXT_NODE) {
        const text = n.data.trim();
        if (text && german.has(text)) found.push(n, "text");
        continue;
      }
      if (!n.hasAttributes()) continue;
      for (const a of readAttributes) {
        const value = n.getAttribute(a);
        if (value && german.has(value)) found.push(n, a);
      }
    }
    return (this.found = found);
  }

  /// Each place in the words shown now where it holds a text of the words before (its owner may
  /// have written another since).
  retranslate(german) {
    const places = this.places(german), writes = [];
    for (let i = 0; i < places.length; i += 2) {
      const n = places[i], where = places[i + 1];
      const value = where === "text" ? n.data : n.getAttribute(where);
      const text = value === null ? "" : value.trim();
      const g = text ? german.get(text) : undefined;
      if (g === undefined) continue;
      const now = where === "text" ? value.replace(text, tr(g)) : tr(g);
      if (now !== value) writes.push(n, where, now);
    }
    // Only reads above, only writes here: no style or layout between.
    for (let i = 0; i < writes.length; i += 3) {
      const n = writes[i], where = writes[i + 1];
      if (where === "text") n.data = writes[i + 2];
      else n.setAttribute(where, writes[i + 2]);
    }
  }
}

/// The parts the page built whose words a switch says anew, made at the first switch.
let partTexts = null;

/// The elements of `pageTexts`, looked up once.
let pageTextElements = null;
function textElements() {
  return pageTextElements || (pageTextElements = pageTexts.map(([selector]) => document.querySelector(selector)));
}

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

/// Where the words of a switch are said anew later by their owners, in the language shown: the
/// live regions, the figures, the bar and the help, the chart's table.
const liveTextIds = ["spoken", "status", "zoom", "figures", "field-description", "time-bar", "zv-help", "chart-table"];

/// The elements that say the language of their words (the root aside), for a screen reader's voice.
const languageMarked = new Set();
let rootLanguage = null;  ///< the language the root takes after the frame, while that is to come

/// The language of the words shown: at the start the page's `lang`. At a switch at once on each
/// element whose words a switch writes and where they are said anew; on the page's root only after
/// the frame: a `lang` there has the browser style every element of the page again, which would
/// double the style work of the switch's frame.
function languageFollows(code, switching) {
  const root = document.documentElement;
  if (!switching) {
    rootLanguage = null;
    root.lang = code;
    return;
  }
  for (const id of liveTextIds) {
    const e = document.getElementById(id);
    if (e) languageMarked.add(e);
  }
  for (const e of textElements()) if (e && e.id !== "language") languageMarked.add(e);  // that one names the other
  for (const part of partTexts) {
    const places = part.places(switching);
    for (let i = 0; i < places.length; i += 2) {
      const n = places[i];
      languageMarked.add(places[i + 1] === "text" ? n.parentElement : n);
    }
  }
  for (const e of languageMarked) {
    if (!e || !e.isConnected) languageMarked.delete(e);  // made anew by its part since
    else if (e.lang !== code) e.lang = code;
  }
  const due = rootLanguage !== null;
  rootLanguage = code;
  if (due) return;
  const follow = () => {
    if (rootLanguage === null) return;
    // The canvases that say their language themselves (the time bar's clock), then the root: a
    // canvas's language has the browser style whatever of the page has changed at once.
    for (const c of document.querySelectorAll("canvas[lang]")) if (c.lang !== rootLanguage) c.lang = rootLanguage;
    if (root.lang !== rootLanguage) root.lang = rootLanguage;
    rootLanguage = null;
  };
  // After the frame; a page the browser shows no frames of (a tab behind) a little later.
  requestAnimationFrame(() => setTimeout(follow, 0));
  setTimeout(follow, 250);
}

/// Shows `language` (0 or 1) from now on: the core's words, the page's texts, their `lang`.
/// `rebuild` (optional) runs at once after the core's words change and before anything of the page
/// is written: the parts that make their texts themselves say them anew there, and whatever reads
/// a style or a box reads it there, so that the page is laid out once, in the frame.
function showPageLanguage(core, language, remember, rebuild) {
  const before = shownWords && languageWords[core._zvLanguage()];
  // At the start both languages' words, so that no switch waits for them.
  if (!shownWords) for (const l of [1 - language, language]) { core._zvSetLanguage(l); wordsOf(core, l); }
  const code = languageCodes[language];
  const switching = before && before.shown !== wordsOf(core, language).shown ? before.german : null;
  if (switching && !partTexts) {
    // The panels the page built in the words shown before (the chart's, the explanation's).
    partTexts = ["chart-panel", "legend-panel"].map((id) => document.getElementById(id)).filter(Boolean)
      .map((e) => new PartTexts(e));
  }
  core._zvSetLanguage(language);
  shownWords = wordsOf(core, language).shown;
  if (rebuild) rebuild();
  // Only writes from here on.
  if (switching) for (const part of partTexts) part.retranslate(switching);
  const elements = textElements();
  pageTexts.forEach(([, where, german], i) => {
    const e = elements[i];
    if (!e) return;
    const text = tr(german);
    if (where === "text") writeText(e, text);
    else if (e.getAttribute(where) !== text) e.setAttribute(where, text);
  });
  // The button names the other language in that language, as a reader of it looks for it.
  const button = document.getElementById("language");
  if (button) {
    const other = language === 0 ? "en" : "de";
    button.lang = other;
    writeText(button, other === "en" ? "English" : "Deutsch");
  }
  languageFollows(code, switching);
  if (remember) {
    try { localStorage.setItem(languageStoreKey, code); } catch { /* storage refused: this visit only */ }
  }
}

// SPDX-License-Identifier: MIT
// What the page says when a recording cannot be played: the script reader names the problem and
// its detail, and the page puts them in words a student understands, naming the line.
"use strict";

/// The largest recording the page reads (a drive of hours is a few hundred kilobytes).
const largestRecordingBytes = 64 * 1024 * 1024;

const argumentWords = {
  "key code": "der Tastencode", button: "die Maustaste", x: "die x-Koordinate", y: "die y-Koordinate",
  count: "die Anzahl", time: "die Zeit", width: "die Breite",
};

/// A detail shown as the reader gives it (every unprintable byte already written as \xNN), with
/// anything else that could not be read as text shown the same way.
function shownWord(word) {
  return [...String(word)].map((c) => {
    const code = c.codePointAt(0);
    return code < 0x20 || code === 0x7f || code === 0xfffd ? `\\x${code.toString(16).padStart(2, "0")}` : c;
  }).join("");
}

/// The status line for a recording the reader refused: {line, problem, word}.
function recordingProblemText(error) {
  return "Die Aufzeichnung lässt sich nicht abspielen: " + problemReason(error);
}

/// The status line for a link whose drive the reader refused.
function linkProblemText(error) {
  return "Der Link ist beschädigt: Die Fahrt darin lässt sich nicht abspielen. " + problemReason(error);
}

function problemReason({ line, problem, word }) {
  const what = argumentWords[word] || `die Angabe „${shownWord(word)}“`;
  const reason = {
    empty: () => "Sie enthält keinen einzigen Befehl.",
    unknownCommand: () => `In Zeile ${line} steht „${shownWord(word)}“, und das ist kein Befehl.`,
    usage: () => `In Zeile ${line} hat der Befehl „${shownWord(word)}“ zu wenige oder zu viele Angaben.`,
    tickTarget: () => `In Zeile ${line} nennt „tick“ weder „car“ noch „system“.`,
    notANumber: () => `In Zeile ${line} ist ${what} keine Zahl.`,
    outOfRange: () => `In Zeile ${line} ist ${what} zu groß oder zu klein.`,
    lineTooLong: () => `Zeile ${line} ist zu lang.`,
    notText: () => `In Zeile ${line} stehen Zeichen, die kein Text sind. Ist das wirklich eine Aufzeichnung?`,
    tooLong: () => `Ab Zeile ${line} hat sie mehr Befehle, als die Seite abspielen kann.`,
    unreadable: () => "Die Datei lässt sich nicht lesen.",
  }[problem] || (() => `In Zeile ${line} ist etwas nicht lesbar.`);
  return reason();
}

function tooLargeText(bytes) {
  const mib = (bytes / 1048576).toLocaleString("de-DE", { maximumFractionDigits: 1 });
  return `Die Aufzeichnung lässt sich nicht abspielen: Die Datei ist ${mib} MiB groß, die Seite liest höchstens 64 MiB.`;
}

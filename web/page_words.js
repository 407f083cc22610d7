// SPDX-License-Identifier: MIT
// What the page says when a recording cannot be played: the script reader names the problem and
// its detail, and the page puts them in words a student understands, naming the line.
"use strict";

/// The limits of a replay, as the core keeps them for the window and the page alike (set from the
/// core once it is loaded): the bytes it reads and the commands it keeps.
const replayLimits = { bytes: 256 * 1024 * 1024, commands: 4 * 1024 * 1024 };

/// A count of bytes in MiB, German style ("64", "50,5").
function mibText(bytes) {
  return (bytes / 1048576).toLocaleString("de-DE", { maximumFractionDigits: 1 });
}

const argumentWords = {
  "key code": "der Tastencode", button: "die Maustaste", x: "die x-Koordinate", y: "die y-Koordinate",
  count: "die Anzahl", time: "die Zeit", width: "die Breite",
};

/// A detail shown as the reader gives it (the core has already written every control, invisible,
/// unassigned and broken character as an escape); anything else that could not be read as text,
/// or that this browser's Unicode counts as hidden, is shown the same way.
function shownWord(word) {
  return [...String(word)].map((c) => {
    const code = c.codePointAt(0);
    if (code < 0x20 || code === 0x7f || code === 0xfffd) return `\\x${code.toString(16).padStart(2, "0")}`;
    if (/[\p{Cc}\p{Cf}\p{Zl}\p{Zp}\p{Co}\p{Cs}\p{Cn}]/u.test(c))
      return code > 0xffff ? `\\U${code.toString(16).padStart(8, "0")}` : `\\u${code.toString(16).padStart(4, "0")}`;
    return c;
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
    tooLong: () => word === "bytes"
      ? fill(tr("Ab Zeile %1 ist sie länger als %2 MiB, mehr liest die Seite nicht."), line, mibText(replayLimits.bytes))
      : fill(tr("Ab Zeile %1 hat sie mehr als %2 Befehle, mehr kann die Seite nicht abspielen."), line,
        String(replayLimits.commands)),
    unreadable: () => "Die Datei lässt sich nicht lesen.",
  }[problem] || (() => `In Zeile ${line} ist etwas nicht lesbar.`);
  return reason();
}

function tooLargeText(bytes) {
  return fill(tr("Die Aufzeichnung lässt sich nicht abspielen: Die Datei ist %1 MiB groß, die Seite liest höchstens %2 MiB."),
    mibText(bytes), mibText(replayLimits.bytes));
}

/// Minutes and seconds of a replay, "1:05".
function clockText(ms) {
  const s = Math.max(0, Math.floor(ms / 1000));
  return `${Math.floor(s / 60)}:${String(s % 60).padStart(2, "0")}`;
}

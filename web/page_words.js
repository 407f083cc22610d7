// SPDX-License-Identifier: MIT
// What the page says when a recording cannot be played: the script reader names the problem and
// its detail, and the page puts them in words a student understands, naming the line.
"use strict";

/// The limits of a replay, as the core keeps them for the window and the page alike (set from the
/// core once it is loaded): the bytes it reads and the commands it keeps.
const replayLimits = { bytes: 256 * 1024 * 1024, commands: 4 * 1024 * 1024 };

const argumentWords = {
  "key code": trNoop("der Tastencode"), button: trNoop("die Maustaste"), x: trNoop("die x-Koordinate"),
  y: trNoop("die y-Koordinate"), count: trNoop("die Anzahl"), time: trNoop("die Zeit"), width: trNoop("die Breite"),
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
  return fill(tr("Die Aufzeichnung lässt sich nicht abspielen: %1"), problemReason(error));
}

/// The status line for a link whose drive the reader refused.
function linkProblemText(error) {
  return fill(tr("Der Link ist beschädigt: Die Fahrt darin lässt sich nicht abspielen. %1"), problemReason(error));
}

function problemReason({ line, problem, word }) {
  const what = argumentWords[word] ? tr(argumentWords[word]) : fill(tr("die Angabe „%1“"), shownWord(word));
  const reason = {
    empty: () => tr("Sie enthält keinen einzigen Befehl."),
    unknownCommand: () => fill(tr("In Zeile %1 steht „%2“, und das ist kein Befehl."), line, shownWord(word)),
    usage: () => fill(tr("In Zeile %1 hat der Befehl „%2“ zu wenige oder zu viele Angaben."), line, shownWord(word)),
    tickTarget: () => fill(tr("In Zeile %1 nennt „tick“ weder „car“ noch „system“."), line),
    notANumber: () => fill(tr("In Zeile %1 ist %2 keine Zahl."), line, what),
    outOfRange: () => fill(tr("In Zeile %1 ist %2 zu groß oder zu klein."), line, what),
    lineTooLong: () => fill(tr("Zeile %1 ist zu lang."), line),
    notText: () => fill(tr("In Zeile %1 stehen Zeichen, die kein Text sind. Ist das wirklich eine Aufzeichnung?"), line),
    tooLong: () => word === "bytes"
      ? fill(tr("Ab Zeile %1 ist sie länger als %2 MiB, mehr liest die Seite nicht."), line, mebibytesText(replayLimits.bytes))
      : fill(tr("Ab Zeile %1 hat sie mehr als %2 Befehle, mehr kann die Seite nicht abspielen."), line,
        String(replayLimits.commands)),
    unreadable: () => tr("Die Datei lässt sich nicht lesen."),
  }[problem] || (() => fill(tr("In Zeile %1 ist etwas nicht lesbar."), line));
  return reason();
}

function tooLargeText(bytes) {
  return fill(tr("Die Aufzeichnung lässt sich nicht abspielen: Die Datei ist %1 MiB groß, die Seite liest höchstens %2 MiB."),
    mebibytesText(bytes), mebibytesText(replayLimits.bytes));
}

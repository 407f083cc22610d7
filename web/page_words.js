// SPDX-License-Identifier: MIT
// What the page says when a recording cannot be played: the script reader names the problem and
// its detail, and the page puts them in words a student understands, naming the line.
"use strict";

/// The largest recording the page reads (a drive of hours is a few hundred kilobytes).
const largestRecordingBytes = 64 * 1024 * 1024;

const argumentWords = {
  "key code": trNoop("der Tastencode"), button: trNoop("die Maustaste"), x: trNoop("die x-Koordinate"),
  y: trNoop("die y-Koordinate"), count: trNoop("die Anzahl"), time: trNoop("die Zeit"), width: trNoop("die Breite"),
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
    tooLong: () => `Ab Zeile ${line} hat sie mehr Befehle, als die Seite abspielen kann.`,
    unreadable: () => tr("Die Datei lässt sich nicht lesen."),
  }[problem] || (() => fill(tr("In Zeile %1 ist etwas nicht lesbar."), line));
  return reason();
}

function tooLargeText(bytes) {
  return fill(tr("Die Aufzeichnung lässt sich nicht abspielen: Die Datei ist %1 MiB groß, die Seite liest höchstens %2 MiB."),
    mebibytesText(bytes), mebibytesText(largestRecordingBytes));
}

#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# What a blind student hears from Orca while driving the demo with real keys: each cell the car
# enters and the pause, unasked; the summary of both approaches every 15 s and at once on Z, never
# more than one update every 2 s; in flat review every figure whole (approach, row and number),
# the right number even when review began while it was small, the field with where the car is,
# the map and the panel in the order the eye reads them; and no English word of ours.
# Every wait is for a line of Orca's log, with a generous timeout.
#   orca_test.py DEMO ORCA_LOG   (run by orca_test.sh: Xvfb, the buses, Orca running)
import re
import subprocess
import sys
import time

from orca_listen import Listener

demo, log_path = sys.argv[1], sys.argv[2]
ear = Listener(log_path)
check, wait_for, press, spoken = ear.check, ear.wait_for, ear.press, ear.spoken
demo_process = None


def stop_demo():
    if demo_process is not None and demo_process.poll() is None:
        demo_process.terminate()
        demo_process.wait(timeout=30)


ear.on_finish.append(stop_demo)
# Where the car is, on the field or, after the drive down it, off it.
WHERE = r"Auto (in|außerhalb des Feldes, zuletzt in) Zelle [1-9], Leiterknoten \d+, nächster Knoten \d+"

wait_for("Orca to speak", r".", timeout=90)
demo_process = subprocess.Popen([demo, "--no-explanation"], stderr=subprocess.DEVNULL)
ear.find_window("^Zelvora Demo$")
wait_for("the window in focus", r"^Zelvora Demo Rahmen")

# ---- review before driving: the line of a figure while it is 0 ------------------------------
at = press("KP_Subtract")
wait_for("flat review", r"Übersicht betreten", at)
at = press("KP_Home")  # to the top line
at = press("Insert+KP_Home")
wait_for("the top line", r"^Demo$", at)
for _ in range(4):
    at = press("KP_Page_Up")
    i, line = wait_for("a line", r".", at)
check("review began on the first figure at 0", line == "Zentraler Ansatz (extrem), Multi-Hop an Basis: 0", line)

# ---- driving: spoken unasked, at the pace ------------------------------------------------------
drive_from = press("space")
started = time.monotonic()
wait_for("the first cell, unasked", r"^Benachrichtigung Zelle [1-9], Leiterknoten \d+\.?$", drive_from)
at = press("Right")  # down the field, through other cells
i, first = wait_for("a summary", r"^Benachrichtigung Nach \d+:\d\d,\d: zentral \d+ Nachrichten an die Basis", at)
i, second = wait_for("the next summary", r"^Benachrichtigung Nach \d+:\d\d,\d: zentral", i + 1)
at = press("z")
i, asked = wait_for("the summary on Z", r"^Benachrichtigung Nach ", at)
check("Z speaks the summary next", all(not t.startswith("Benachrichtigung") for _, t in spoken()[at:i]),
      [t for _, t in spoken()[at:i]])
at = press("space")
elapsed = time.monotonic() - started
i, paused = wait_for("the pause, unasked", r"^Benachrichtigung Angehalten bei \d+:\d\d,\d\.?$", at)
notes = [t for _, t in spoken()[drive_from:i + 1] if t.startswith("Benachrichtigung")]
cells = [t for t in notes if re.match(r"Benachrichtigung Zelle", t)]
summaries = [t for t in notes if t.startswith("Benachrichtigung Nach")]
check("more than one cell told", len(set(cells)) >= 2, cells)
# The window keeps its pace by its own clock, which cannot have run longer than this one; the one
# asked for and the pause may come sooner.
check("at most one update every 2 s", len(notes) <= elapsed / 2 + 3, (len(notes), round(elapsed, 1), notes))
check("a summary every 15 s at most", len(summaries) <= elapsed / 15 + 2, (len(summaries), round(elapsed, 1)))
check("the summary's sentence", re.fullmatch(
    r"Benachrichtigung Nach \d+:\d\d,\d: zentral (\d+) Nachrichten an die Basis, verteilt (\d+), 81-mal so viele\.?",
    asked) is not None, asked)

# ---- review again, paused: the same line now reads the grown figure whole ----------------------
at = press("KP_Up")
i, grown = wait_for("the figure's line again", r".", at)
at = press("Insert+KP_Home")
wait_for("the top line", r"^Demo$", at)
lines = []
for _ in range(17):
    at = press("KP_Page_Up")
    i, line = wait_for("a line", r".", at)
    lines.append(line)
    if line.startswith("Anzahl Messungen"):
        break
count = re.fullmatch(r"Anzahl Messungen: (\d+)", lines[-1])
check("the interval count read whole", count is not None, lines[-1])
n = int(count[1]) if count else 0
check("the grown figure read whole where review began", grown == f"Zentraler Ansatz (extrem), Multi-Hop an Basis: {81 * n}",
      (grown, n))
expected = [
    rf"Feld: {WHERE}\. Übersichtskarte: wahrer Weg des Autos als graue "
    r"Punkte, verfolgter Weg von Knoten zu Knoten als dunkelblaue Linien",
    r"Zentraler Ansatz \(extrem\)", r"Nachrichten",
    rf"Zentraler Ansatz \(extrem\), Multi-Hop an Basis: {81 * n}", r"Zentraler Ansatz \(extrem\), Intern an Nachbarn: 0",
    r"Zustandsenergie",
    rf"Zentraler Ansatz \(extrem\), Aktive Knoten: {81 * n}", r"Zentraler Ansatz \(extrem\), Knoten in Standby: 0",
    r"Verteilter Ansatz \(VE-VIR\)", r"Nachrichten",
    rf"Verteilter Ansatz \(VE-VIR\), Multi-Hop an Basis: {n}", r"Verteilter Ansatz \(VE-VIR\), Intern an Nachbarn: \d+",
    r"Zustandsenergie",
    rf"Verteilter Ansatz \(VE-VIR\), Aktive Knoten: {9 * n}", rf"Verteilter Ansatz \(VE-VIR\), Knoten in Standby: {18 * n}",
    r"\+ Berechnung auf Knoten", rf"Anzahl Messungen: {n}",
]
check("the lines in the eye's order, each whole", len(lines) == len(expected) and
      all(re.fullmatch(e, l) for e, l in zip(expected, lines)), lines)

# Object by object: a figure says its number, the field where the car is.
at = press("Insert+KP_Begin")
i, obj = wait_for("the object under review", r".", at)
check("the figure as an object, whole", obj == f"Anzahl Messungen: {n} Beschriftung.", obj)
at = press("Insert+KP_Home")
wait_for("the top line", r"^Demo$", at)
at = press("KP_Page_Up")
wait_for("the field's line", r"^Feld: ", at)
at = press("Insert+KP_Begin")
i, obj = wait_for("the field as an object", r"^Feld", at)
check("the field as an object says where the car is",
      re.fullmatch(rf"Feld: {WHERE} Bild\.", obj), obj)

# ---- in German only ------------------------------------------------------------------------------
ear.no_english()
ear.finish()

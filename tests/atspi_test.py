#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# A real screen-reader client reads the demo over AT-SPI: every heading of the panel, the nine
# figures whole with approach, row and number, the field in words, what the window says unasked; after a short run the figures agree with the
# model's rules and the last figure announced is the one shown. Every object lies inside the window.
#   atspi_test.py   (run by atspi_test.sh: Xvfb, a window manager, a session bus, the demo running)
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

failures = 0


def check(what, ok, detail=""):
    global failures
    print(("ok   " if ok else "FAIL ") + what + ("" if ok else f": {detail}"))
    if not ok:
        failures += 1


def find_frame():
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(600):
        for app in desktop:
            if app is not None and app.name == "Zelvora Demo":
                for child in app:
                    if child.getRole() == pyatspi.ROLE_FRAME:
                        return child
        GLib.usleep(100_000)
    return None


def run_main_loop(ms):
    loop = GLib.MainLoop()
    GLib.timeout_add(ms, loop.quit)
    loop.run()


def run_until(done, seconds=60):
    """Takes the bus's events until done() holds, for at most `seconds` (a busy machine is slow)."""
    end = time.monotonic() + seconds
    while not done() and time.monotonic() < end:
        run_main_loop(50)
    return done()


frame = find_frame()
if frame is None:
    print("FAIL no accessible frame named 'Zelvora Demo'")
    sys.exit(1)

children = list(frame)
labels = [c for c in children if c.getRole() == pyatspi.ROLE_LABEL]
names = [c.name for c in labels]
headings = ["Demo", "Zentraler Ansatz (extrem)", "Verteilter Ansatz (VE-VIR)", "Nachrichten", "Zustandsenergie",
            "+ Berechnung auf Knoten"]
for heading in headings:
    check(f"heading {heading!r} read as a static text", heading in names, names)

approaches = ["Zentraler Ansatz (extrem)", "Verteilter Ansatz (VE-VIR)"]
rows = ["Multi-Hop an Basis:", "Intern an Nachbarn:", "Aktive Knoten:", "Knoten in Standby:"]
figure_names = [f"{a}, {r}" for a in approaches for r in rows] + ["Anzahl Messungen:"]
# Each figure is one object, whole: approach, row and number in its name and in its text; the row
# caption is not read once more on its own.
figures = {}
for c in labels:
    for n in figure_names:
        if re.fullmatch(re.escape(n) + r" -?\d+", c.name):
            figures[n] = c
check("nine figures, each named by approach, row and number", len(figures) == 9, sorted(figures))
check("no row caption on its own", not any(n in names for n in rows + ["Anzahl Messungen:"]), names)
if failures:
    sys.exit(1)


def figure(name):
    acc = figures[name]
    text = acc.queryText().getText(0, -1)
    value = acc.queryValue().currentValue
    check(f"{name} name, text and value agree", acc.name == text.rstrip() == f"{name} {int(value)}",
          f"{acc.name!r} / {text!r} / {value}")
    return int(value)


for name in figures:
    check(f"{name} starts at 0", figure(name) == 0)

fields = [c for c in children if c.getRole() == pyatspi.ROLE_IMAGE and c.name.startswith("Feld: ")]
check("the field is a graphic", len(fields) == 1)
field = fields[0]
check("the field before the start", field.description == "Auto im Feld, noch nicht gemessen", field.description)
check("the field's name says it too", field.name == "Feld: Auto im Feld, noch nicht gemessen", field.name)
field_text = field.queryText().getText(0, -1).rstrip()
check("the field's text holds where the car is and the map",
      field_text == "Feld: Auto im Feld, noch nicht gemessen. Übersichtskarte: wahrer Weg des Autos als graue Punkte, "
                    "verfolgter Weg von Knoten zu Knoten als dunkelblaue Linien", field_text)

# Nothing inside takes the keyboard focus: the window keeps it for its keys.
check("the window has the focus", run_until(lambda: frame.getState().contains(pyatspi.STATE_FOCUSED)))
check("no child can take the focus", not any(c.getState().contains(pyatspi.STATE_FOCUSABLE) for c in children))
notes = [c for c in children if c.getRole() == pyatspi.ROLE_NOTIFICATION]
check("one notification, not on the screen", len(notes) == 1 and not notes[0].getState().contains(pyatspi.STATE_SHOWING))

# Every object lies inside the window's client area: nothing of the content is cut off.
fx, fy, fw, fh = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
for c in children:
    x, y, w, h = c.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    inside = x >= fx and y >= fy and x + w <= fx + fw and y + h <= fy + fh
    check(f"{c.name!r} inside the window", inside, f"{(x, y, w, h)} not in {(fx, fy, fw, fh)}")

# ---- a short run ------------------------------------------------------------------------------
announced = {}


def on_value(event):
    if event.source is None:
        return
    for name in figures:
        if event.source.name.startswith(name + " "):
            announced.setdefault(name, []).append(event.source.queryValue().currentValue)


pyatspi.Registry.registerEventListener(on_value, "object:property-change:accessible-value")
described = []
pyatspi.Registry.registerEventListener(lambda e: described.append(e.source.description),
                                       "object:property-change:accessible-description")
said = []
pyatspi.Registry.registerEventListener(
    lambda e: said.append(e.source.name) if e.detail1 and e.source.getRole() == pyatspi.ROLE_NOTIFICATION else None,
    "object:state-changed:showing")
subprocess.run(["xdotool", "key", "space"], check=True)
run_main_loop(2000)  # the drive: two seconds of it
subprocess.run(["xdotool", "key", "space"], check=True)


def told_all():
    """Paused (the count the same two intervals apart), and the last count told is the one shown."""
    count = figures["Anzahl Messungen:"]
    before = count.queryValue().currentValue
    run_main_loop(300)
    told = announced.get("Anzahl Messungen:", [])
    shown = count.queryValue().currentValue
    return shown == before and bool(told) and told[-1] == shown and field.description in described


run_until(told_all)  # a change told late is told within an interval
# The pause is said once what was said before can have been: waited for, up to a minute.
for _ in range(600):
    if any(s.startswith("Angehalten") for s in said):
        break
    run_main_loop(100)

n = figure("Anzahl Messungen:")
check("intervals counted", n >= 3, n)
expect = {
    "Zentraler Ansatz (extrem), Multi-Hop an Basis:": 81 * n,
    "Zentraler Ansatz (extrem), Intern an Nachbarn:": 0,
    "Zentraler Ansatz (extrem), Aktive Knoten:": 81 * n,
    "Zentraler Ansatz (extrem), Knoten in Standby:": 0,
    "Verteilter Ansatz (VE-VIR), Multi-Hop an Basis:": n,
    "Verteilter Ansatz (VE-VIR), Aktive Knoten:": 9 * n,
    "Verteilter Ansatz (VE-VIR), Knoten in Standby:": 18 * n,
}
for name, value in expect.items():
    got = figure(name)
    check(f"{name} = {value} after {n} intervals", got == value, got)
internal = figure("Verteilter Ansatz (VE-VIR), Intern an Nachbarn:")
check("distributed internal: 8 an interval, 9 with a change of cell", 8 * n + 1 <= internal <= 9 * n, internal)

description = field.description
check("the field tells cell, leader and nearest node",
      re.fullmatch(r"Auto in Zelle [1-9], Leiterknoten \d+, nächster Knoten \d+", description) is not None, description)
cell = int(re.search(r"Zelle (\d)", description).group(1)) if "Zelle" in description else 0
leader = int(re.search(r"Leiterknoten (\d+)", description).group(1)) if "Leiterknoten" in description else 0
check("the leader lies in the car's cell (nodes counted from 1)", (leader - 1) // 9 == cell - 1, description)
check("the field's change was announced", description in described, described)

told = announced.get("Anzahl Messungen:", [])
check("the interval count was announced", len(told) >= 1, told)
check("the last announced interval count is the one shown", told and int(told[-1]) == n, (told, n))
# Once a second at most while running: 2 s of driving, and the pause.
check("announced at most once a second", len(told) <= 4, (len(told), n))
check("the first cell said unasked", any(re.fullmatch(r"Zelle [1-9], Leiterknoten \d+", s) for s in said), said)
check("the pause said unasked", any(re.fullmatch(r"Angehalten bei 0:0\d,\d", s) for s in said), said)

print(f"{len(children)} objects read")
if failures:
    print(f"{failures} failed")
    sys.exit(1)
print("all AT-SPI checks passed")

#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# The page heard through Orca in a real Chromium window: with the scene focused, each cell the car
# enters, the summary and the pause come from the page's status region unasked, in the window's
# words and at its pace, and nothing else is read again and again while the car drives (a
# focused element whose description changed would be); no English word of ours.
#   orca_page_test.py INDEX_HTML ORCA_LOG   (run by orca_test.sh page: Xvfb, the buses, Orca running)
import os
import re
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from orca_listen import Listener

index, log_path = sys.argv[1], sys.argv[2]
ear = Listener(log_path)
check, wait_for, press = ear.check, ear.wait_for, ear.press
profile = tempfile.mkdtemp(prefix="zelvora-chromium-")
args = ["chromium", "--force-renderer-accessibility", "--no-first-run", "--no-default-browser-check",
        "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-gpu",
        f"--user-data-dir={profile}", "--window-size=1280,1000", "--window-position=0,0", "--accept-lang=de",
        Path(index).as_uri() + "?lang=de&no-explanation"]  # the German a student hears, whatever the machine's language
if os.getuid() == 0:
    args.insert(1, "--no-sandbox")  # the sandbox needs namespaces a root process does not get
wait_for("Orca to speak", r".", timeout=90)
browser = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def stop_browser():
    if browser.poll() is None:
        browser.terminate()
        browser.wait(timeout=30)


ear.on_finish.append(stop_browser)
ear.find_window("Zelvora Demo")
# Orca reads a page as it loads: the map in words is written once the demo is ready, and the list
# of figures ends the reading.
wait_for("the page ready", r"^Übersichtskarte: wahrer Weg des Autos")
wait_for("the page read", r"Anzahl Messungen: 0$")
# Into the scene, as a student would: the focus on the canvas, by a click on the field.
subprocess.run(["xdotool", "mousemove", "--window", ear.find_window("Zelvora Demo"), "400", "450", "click", "1"], check=True)
time.sleep(1.5)

drive_from = press("space")
started = time.monotonic()
i, _ = wait_for("the first cell, unasked", r"^Zelle [1-9], Leiterknoten \d+$", drive_from)
i, summary = wait_for("a summary", r"^Nach \d+:\d\d,\d: zentral \d+ Nachrichten an die Basis, verteilt \d+, 81-mal so viele$", i)
at = press("z")
i, _ = wait_for("the summary on Z", r"^Nach ", at)
at = press("space")
elapsed = time.monotonic() - started
i, _ = wait_for("the pause, unasked", r"^Angehalten bei \d+:\d\d,\d$", at)
echoes = {"Leerzeichen", "z"}
heard = [t for t in ear.texts(drive_from, i + 1) if t not in echoes]
check("the same words as the window", re.fullmatch(r"Nach \d+:\d\d,\d: zentral \d+ Nachrichten an die Basis, verteilt \d+, "
                                                     r"81-mal so viele", summary) is not None, summary)
# The page keeps the window's pace by its own clock; the one asked for and the pause may come sooner.
check("at most one update every 2 s, nothing read again and again", len(heard) <= elapsed / 2 + 3,
      (len(heard), round(elapsed, 1), heard))
ear.no_english()
ear.finish()

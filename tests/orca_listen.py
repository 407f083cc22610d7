# SPDX-License-Identifier: MIT
# What the listening tests share: Orca's utterances read from its debug log, waits for them, real
# keys spaced as Orca needs them, and the checks' report.
import re
import subprocess
import sys
import time

SPOKEN = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'(?:\s*[\[{].*)?$")
# Words of ours in English: what a missing or wrong translation would let through.
ENGLISH = re.compile(r"\b(central|distributed|messages?|internal|neighbou?rs?|active|nodes?|car|cell|leader|field|map|"
                     r"overview|paused|replay|recording|ended|after|times|count|measurements?|summary)\b", re.IGNORECASE)


class Listener:
    def __init__(self, log_path):
        self.log_path = log_path
        self.failures = 0
        self.last_press = 0.0
        self.on_finish = []

    def check(self, what, ok, detail=""):
        print(("ok   " if ok else "FAIL ") + what + ("" if ok else f": {detail}"))
        if not ok:
            self.failures += 1

    def spoken(self):
        """Every utterance so far, in order, as (seconds of the day, text without trailing spaces)."""
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                lines = f.read().splitlines()
        except FileNotFoundError:
            return []
        said = []
        for line in lines:
            m = SPOKEN.match(line)
            if m:
                said.append((int(m[1]) * 3600 + int(m[2]) * 60 + float(m[3]), m[4].rstrip()))
        return said

    def texts(self, start=0, end=None):
        return [t for _, t in self.spoken()[start:end]]

    def wait_for(self, what, pattern, after=0, timeout=60):
        """The first utterance after the first `after` ones that matches: its index and text."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            said = self.spoken()
            for i in range(after, len(said)):
                if re.search(pattern, said[i][1]):
                    return i, said[i][1]
            time.sleep(0.1)
        self.failures += 1
        print(f"FAIL waiting for {what} ({pattern!r}); last heard: {self.texts()[-8:]}")
        self.finish()

    def press(self, *keys):
        """Real keys; answers how many utterances there were before them. Orca takes two presses
        of a key within its double-click time as one double press: they are 1.5 s apart."""
        time.sleep(max(0.0, self.last_press + 1.5 - time.monotonic()))
        before = len(self.spoken())  # counted first: Orca may answer before xdotool returns
        for k in keys:
            if "+" in k:
                mod, key = k.split("+")
                subprocess.run(["xdotool", "keydown", mod, "key", key, "keyup", mod], check=True)
            else:
                subprocess.run(["xdotool", "key", k], check=True)
        self.last_press = time.monotonic()
        return before

    def find_window(self, name, timeout=60):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                                   capture_output=True, text=True).stdout.split()
            if found:
                subprocess.run(["xdotool", "windowactivate", "--sync", found[0]], capture_output=True)
                return found[0]
            time.sleep(0.1)
        self.check(f"a window named {name!r} shows", False)
        self.finish()

    def no_english(self):
        heard = self.texts()
        self.check("no English word of ours", not any(ENGLISH.search(t) for t in heard), [t for t in heard if ENGLISH.search(t)])
        print(f"{len(heard)} utterances heard")

    def finish(self):
        for f in self.on_finish:
            f()
        if self.failures:
            print(f"{self.failures} failed")
            sys.exit(1)
        print("all Orca checks passed")
        sys.exit(0)

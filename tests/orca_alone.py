#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Orca for one test, beside any other Orca of this user on the machine (another test's at the same
# time, a person's): Debian's launcher refuses to start while another process named orca runs under
# the same user, anywhere on the machine, though this one has a screen, buses and speech of its own.
# This runs that launcher as it is, but without the look for other Orcas, and under a name of its
# own, so that another launcher does not refuse to start because of this one either.
#   orca_alone.py ORCA-ARGUMENTS...
import sys

LAUNCHER = "/usr/bin/orca"
with open(LAUNCHER, encoding="utf-8") as f:
    code = compile(f.read(), LAUNCHER, "exec")
launcher = {"__name__": "orca_launcher", "__file__": LAUNCHER}
exec(code, launcher)
if not all(f in launcher for f in ("otherOrcas", "setProcessName", "main")):
    sys.exit(f"{LAUNCHER} is not the launcher this test knows: no otherOrcas(), setProcessName() and main()")
launcher["otherOrcas"] = lambda: []
named = launcher["setProcessName"]
launcher["setProcessName"] = lambda name: named("zelvora-orca")
sys.argv[0] = LAUNCHER
sys.exit(launcher["main"]())

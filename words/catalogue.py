#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The catalogue against the sources.

  catalogue.py check  SOURCE_DIR   fails on a text of tr("…") or trNoop("…") in the C++ or the
                                   page's JavaScript that the catalogue lacks, whose translation is
                                   unfinished or empty, or whose placeholders (%1, %2, …) differ
  catalogue.py update SOURCE_DIR   adds every missing text to the catalogue as unfinished, for a
                                   translator (or Qt Linguist) to fill in, and marks texts no source
                                   uses any more as vanished, as lupdate does
"""
import html
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

FOLDERS = ["app", "core", "draw", "live", "script", "tracking", "ui", "vehicle", "web", "words"]
# A call with a literal, C++'s adjacent literals ("a" "b") joined.
CALL = re.compile(r'\b(?:tr|trNoop)\(\s*(?:[A-Za-z_][A-Za-z_:.]*\s*,\s*)?((?:"(?:[^"\\\n]|\\.)*"\s*)+)[,)]')
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
ESCAPES = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "'": "'"}


def unescape(literal):
    out, i = [], 0
    while i < len(literal):
        c = literal[i]
        if c == "\\" and i + 1 < len(literal):
            n = literal[i + 1]
            if n == "u" and re.match(r"[0-9a-fA-F]{4}", literal[i + 2:i + 6]):
                out.append(chr(int(literal[i + 2:i + 6], 16)))
                i += 6
                continue
            out.append(ESCAPES.get(n, n))
            i += 2
            continue
        out.append(c)
        i += 1
    return "".join(out)


def source_texts(root):
    texts = {}
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h", ".js") or "tests" in path.parts[len(root.parts):]:
                continue
            text = path.read_text(encoding="utf-8")
            for m in CALL.finditer(text):
                line = text.count("\n", 0, m.start()) + 1
                text_of_call = "".join(unescape(part) for part in LITERAL.findall(m.group(1)))
                texts.setdefault(text_of_call, f"{path.relative_to(root)}:{line}")
    return texts


def placeholders(text):
    return sorted(set(re.findall(r"%[1-9]", text.replace("%%", ""))))


def read(ts):
    tree = ET.parse(ts)
    entries = {}
    for message in tree.iter("message"):
        source = message.findtext("source") or ""
        t = message.find("translation")
        kind = t.get("type", "") if t is not None else "unfinished"
        entries[source] = ((t.text or "") if t is not None else "", kind)
    return tree, entries


def check(root):
    ts = root / "words" / "zelvora_en.ts"
    _, entries = read(ts)
    problems = []
    for text, where in source_texts(root).items():
        if text not in entries:
            problems.append(f"{where}: not in the catalogue: {text!r}")
            continue
        english, kind = entries[text]
        if kind in ("unfinished", "vanished", "obsolete") or not english:
            problems.append(f"{where}: no English yet: {text!r}")
        elif placeholders(text) != placeholders(english):
            problems.append(f"{where}: placeholders differ: {text!r} {placeholders(text)} and {english!r} {placeholders(english)}")
    for p in problems:
        print(p)
    print(f"{len(entries)} texts in the catalogue, {len(problems)} problems")
    return 1 if problems else 0


def quote(text):
    return html.escape(text, quote=False).replace('"', "&quot;").replace("'", "&apos;")


def update(root):
    ts = root / "words" / "zelvora_en.ts"
    _, entries = read(ts)
    used = source_texts(root)
    for text in used:
        entries.setdefault(text, ("", "unfinished"))
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>",
             '<TS version="2.1" language="en" sourcelanguage="de">', "<context>", "    <name>zelvora</name>"]
    for text, (english, kind) in entries.items():
        if text not in used and kind != "unfinished":
            kind = "vanished"
        elif text in used and kind == "vanished":
            kind = ""
        attr = f' type="{kind}"' if kind else ""
        lines += ["    <message>", f"        <source>{quote(text)}</source>",
                  f"        <translation{attr}>{quote(english)}</translation>", "    </message>"]
    lines += ["</context>", "</TS>", ""]
    ts.write_text("\n".join(lines), encoding="utf-8")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in ("check", "update"):
        sys.exit(__doc__)
    root = pathlib.Path(sys.argv[2]).resolve()
    sys.exit(check(root) if sys.argv[1] == "check" else update(root))

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The catalogue against the sources.

  catalogue.py check  SOURCE_DIR   fails on a text of tr("…") or trNoop("…") in the C++ or the
                                   page's JavaScript that the catalogue lacks, whose translation is
                                   unfinished or empty, or whose placeholders (%1, %2, …) differ;
                                   on a German literal that no tr() or trNoop() takes (one with a
                                   letter only German has, or German quotation marks); and on a text
                                   of the page's index.html that the page does not translate
  catalogue.py update SOURCE_DIR   adds every missing text to the catalogue as unfinished, for a
                                   translator (or Qt Linguist) to fill in, and marks texts no source
                                   uses any more as vanished, as lupdate does
"""
import html
import html.parser
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

FOLDERS = ["app", "core", "draw", "live", "script", "tracking", "ui", "vehicle", "web", "words"]
# A call with a literal, C++'s adjacent literals ("a" "b") joined.
CALL = re.compile(r'\b(?:q?tr|trNoop)\(\s*(?:[A-Za-z_][A-Za-z_:.]*\s*,\s*)?((?:"(?:[^"\\\n]|\\.)*"\s*)+)[,)]')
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


# Where a German text is the model's own: its captions, state lines and recordings stay German and
# are translated where a host shows them, by the German key.
MODEL_FOLDERS = ("core", "vehicle", "tracking")
GERMAN_ONLY = re.compile("[äöüÄÖÜß„“]")


def literals(text):
    """Every string literal of C++ or JavaScript source, with its place, comments skipped."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            i = text.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif c in "\"'`":
            j = i + 1
            while j < n and text[j] != c and (c == "`" or text[j] != "\n"):
                j += 2 if text[j] == "\\" else 1
            out.append((i, text[i + 1:j]))
            i = j + 1
        else:
            i += 1
    return out


def untranslated(root):
    """German literals shown to people that no tr() or trNoop() takes."""
    problems = []
    for folder in FOLDERS:
        if folder in MODEL_FOLDERS:
            continue
        for path in sorted((root / folder).rglob("*")):
            rel = path.relative_to(root).as_posix()
            if path.suffix not in (".cpp", ".h", ".js") or "tests" in path.parts[len(root.parts):]:
                continue
            text = path.read_text(encoding="utf-8")
            inside = [m.span(1) for m in CALL.finditer(text)]
            for at, literal in literals(text):
                # A single character is a glyph (a width table's key), not a text.
                if len(literal) > 1 and GERMAN_ONLY.search(literal) and not any(a <= at < b for a, b in inside):
                    line = text.count("\n", 0, at) + 1
                    problems.append(f"{rel}:{line}: German that no tr() takes: {literal[:60]!r}")
    return problems


class PageTexts(html.parser.HTMLParser):
    """The texts a person reads in index.html: each element's own text and its named attributes."""
    ATTRIBUTES = ("title", "aria-label", "alt", "placeholder", "aria-description", "aria-roledescription")
    VOID = {"meta", "link", "input", "br", "img", "hr", "source", "progress-never"}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack, self.found = [], []

    def skipped(self):
        # A name is no text to translate; noscript shows where no script runs to translate it; a
        # part in another language is that language's already.
        return any(e["tag"] in ("title", "script", "style", "noscript") or e["lang"] not in (None, "de") for e in self.stack)

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if self.stack:
            self.stack[-1]["children"] = True
        e = {"tag": tag, "id": a.get("id"), "lang": a.get("lang"), "text": [], "children": False, "line": self.getpos()[0]}
        self.stack.append(e)
        if not self.skipped():
            for name in self.ATTRIBUTES:
                if a.get(name):
                    self.found.append((e, name, a[name]))
        if tag in self.VOID:
            self.stack.pop()

    def handle_endtag(self, tag):
        while self.stack:
            e = self.stack.pop()
            text = " ".join("".join(e["text"]).split())
            if text and not self._skip(e):
                self.found.append((e, "text", text))
            if e["tag"] == tag:
                break

    def _skip(self, e):
        self.stack.append(e)
        try:
            return self.skipped()
        finally:
            self.stack.pop()

    def handle_data(self, data):
        if self.stack:
            self.stack[-1]["text"].append(data)


def page_problems(root):
    """Every German text of index.html is one the page translates: its element, what of it, and
    its German exactly as the list of the page's texts has them."""
    listed = {}
    js = (root / "web" / "page_language.js").read_text(encoding="utf-8")
    for m in re.finditer(r'\["#([\w-]+)",\s*"([\w-]+)",\s*trNoop\("((?:[^"\\]|\\.)*)"\)\]', js):
        listed[(m.group(1), m.group(2))] = unescape(m.group(3))
    parser = PageTexts()
    parser.feed((root / "web" / "index.html").read_text(encoding="utf-8"))
    problems = []
    for e, where, german in parser.found:
        if not re.search("[A-Za-zÄÖÜäöüß]", german) or german == "Zelvora Demo":
            continue
        at = f"web/index.html:{e['line']}"
        if where == "text" and e["children"]:
            problems.append(f"{at}: text beside other elements, which a translation would wipe out: {german!r}")
        elif not e["id"]:
            problems.append(f"{at}: a text on an element without an id, which the page cannot translate: {german!r}")
        elif (e["id"], where) not in listed:
            problems.append(f"{at}: web/page_language.js does not translate the {where} of #{e['id']}: {german!r}")
        elif listed[(e["id"], where)] != german:
            problems.append(f"{at}: web/page_language.js translates another {where} of #{e['id']}: {listed[(e['id'], where)]!r}, not {german!r}")
    return problems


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
    problems += untranslated(root) + page_problems(root)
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

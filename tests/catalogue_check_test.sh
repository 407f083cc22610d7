#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The catalogue's check fails on each kind of text a person would read untranslated: a German
# literal no tr() takes, a text of the page's index.html the page does not translate or translates
# from other German, a text beside other elements, a tr() text the catalogue lacks; and passes on
# the tree as it is.
#   catalogue_check_test.sh SOURCE_DIR
set -uo pipefail
src=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
fresh() {
  rm -rf "$work/tree"; mkdir "$work/tree"
  for d in app core draw live script tracking ui vehicle web words; do cp -r "$src/$d" "$work/tree/"; done
  rm -rf "$work/tree/web/tests"
}
fresh
python3 "$work/tree/words/catalogue.py" check "$work/tree" > "$work/out" || fail "the tree as it is: $(tail -5 "$work/out")"

# case: a change to the copy, then what the check must say
while IFS='|' read -r name change expect; do
  fresh
  (cd "$work/tree" && eval "$change") || { fail "$name: the change did not apply"; continue; }
  if python3 "$work/tree/words/catalogue.py" check "$work/tree" > "$work/out"; then
    fail "$name: passed"
  elif ! grep -qF -- "$expect" "$work/out"; then
    fail "$name: not '$expect' in: $(head -3 "$work/out")"
  fi
done <<'CASES'
a German literal in the window|printf '%s\n' 'const char* shown = "Schließen";' >> ui/time_bar.cpp|ui/time_bar.cpp:
German quotation marks in the page|printf '%s\n' 'const said = `Die Datei „x“ fehlt`;' >> web/page_speech.js|German that no tr() takes
an untranslated attribute in index.html|sed -i 's#<main id="stage">#<main id="stage" title="Bühne">#' web/index.html|does not translate the title of #stage
a text without an id in index.html|sed -i 's#<main id="stage">#<main id="stage"><p>Hallo Welt</p>#' web/index.html|without an id
a text beside an element in index.html|sed -i 's#<span id="start-hint-or">Leertaste oder</span> #Leertaste oder #' web/index.html|beside other elements
index.html and the page's list disagree|sed -i 's#>Neu starten<#>Noch einmal<#' web/index.html|translates another text of #restart
a tr() text the catalogue lacks|printf '%s\n' 'void f() { tr("Ganz neu hier"); }' >> ui/time_bar.cpp|not in the catalogue
CASES
[[ $failures -eq 0 ]] && echo "the catalogue's check catches every kind"
exit $((failures > 0))

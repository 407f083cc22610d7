#!/usr/bin/env bash
# Both programs answer --help and --version like any Linux program, without a display; a bad
# option, an unwritable recording or an unreadable script is an error before any window opens,
# and a script with a bad line names it.
#   command_line_test.sh PATH/TO/zelvora-demo PATH/TO/zelvora-script VERSION
set -uo pipefail
demo=$1
script=$2
version=$3
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
# expect WHAT STATUS STDOUT-PATTERN STDERR-PATTERN -- COMMAND...   (an empty pattern: no output)
expect() {
  local what=$1 status=$2 out=$3 err=$4; shift 5
  "$@" > "$work/out" 2> "$work/err" < /dev/null
  local got=$?
  matches() { if [[ -z "$1" ]]; then [[ ! -s "$2" ]]; else grep -Eq -- "$1" "$2"; fi; }
  if [[ $got -ne $status ]] || ! matches "$out" "$work/out" || ! matches "$err" "$work/err"; then
    echo "FAIL $what: status $got (wanted $status)"; sed 's/^/  out: /' "$work/out"; sed 's/^/  err: /' "$work/err"
    failures=$((failures + 1))
  else
    echo "ok   $what"
  fi
}

printf 'key 32\nadvance 150\nfly away\nstate\n' > "$work/bad.txt"
# The messages read in English, or in German, whatever the caller's locale and choice.
en=(env LANGUAGE=en XDG_CONFIG_HOME="$work/none"); de=(env LANGUAGE=de XDG_CONFIG_HOME="$work/none")
expect "demo --help"            0 '^  --record <file> ' ''        -- "$demo" --lang en --help
# --help speaks the language the window would start in: --lang, else the one chosen in the window
# before, else the system's; and its keys in it too.
mkdir -p "$work/en/zelvora"
printf '[General]\nlanguage=en\n' > "$work/en/zelvora/zelvora-demo.conf"
for case in "de_DE.UTF-8 none ^Aufruf: --help" "en_GB.UTF-8 none ^Usage: --help" \
            "de_DE.UTF-8 en ^Usage: --help" "en_GB.UTF-8 en ^Aufruf: --lang de --help" \
            "de_DE.UTF-8 none ^__Leertaste_ --help" "de_DE.UTF-8 none ^Optionen_von_Qt --help-all"; do
  read -r locale kept pattern options <<<"$case"
  # shellcheck disable=SC2086
  expect "demo $options in $locale, $kept chosen before" 0 "${pattern//_/ }" '' -- \
    env LANGUAGE= LC_ALL="$locale" XDG_CONFIG_HOME="$work/$kept" "$demo" $options
done
expect "demo --version"         0 "^zelvora-demo $version\$" ''                     -- "$demo" --version
expect "demo bad option"        2 '' "^zelvora-demo: Unknown option '--bogus'\.\$"   -- "${en[@]}" "$demo" --bogus
expect "demo unknown language"  2 '' "zelvora-demo: --lang takes de or en, not 'fr'"  -- "${en[@]}" "$demo" --lang fr
expect "demo language twice"    2 '' "--lang is given twice"                         -- "${en[@]}" "$demo" --lang=en --lang de
expect "demo stray argument"    2 '' "unexpected argument 'file.txt'"                -- "${en[@]}" "$demo" file.txt
expect "demo unwritable record" 2 '' "cannot write the recording '$work/no/such/dir'" -- "${en[@]}" "$demo" --record "$work/no/such/dir"
expect "demo unreadable replay" 2 '' "cannot read the script"                        -- "${en[@]}" "$demo" --replay "$work/missing.txt"
expect "demo replay bad line"   1 '' "bad.txt: line 3: unknown command 'fly'"        -- "${en[@]}" "$demo" --replay "$work/bad.txt"
expect "demo --take-over alone" 2 '' "--take-over needs --replay"                    -- "${en[@]}" "$demo" --take-over
# The errors of the command line in German, as the rest; --lang before the error chooses.
expect "demo bad option in German"   2 '' "^„zelvora-demo --help“ liefert weitere Informationen\.\$" -- "${de[@]}" "$demo" --bogus
expect "demo no value in German"     2 '' "^zelvora-demo: Nach „--record“ fehlt ein Wert\.\$"     -- "${de[@]}" "$demo" --record
expect "demo both files in German"   2 '' "^zelvora-demo: --record und --replay lassen sich nicht"  -- "${de[@]}" "$demo" --record a --replay b
expect "demo --lang en before error" 2 '' "^zelvora-demo: Unknown option '-x'\.\$"               -- "${de[@]}" "$demo" --lang en -x
# zelvora-script's help, its errors and the messages of its run speak the language of the locale,
# the one the window's help and errors take too (each case starts from no locale at all):
# LANGUAGE's list where it is set, else the first of LC_ALL, LC_MESSAGES and LANG; German where
# none is German or English.
declare -A unreadable=([de]='die Standardeingabe lässt sich nicht lesen: Das ist ein Ordner\.' [en]='cannot read standard input: Is a directory')
declare -A folder=([de]="das Skript „$work“ lässt sich nicht lesen: Das ist ein Ordner\\." [en]="cannot read the script '$work': Is a directory")
declare -A unknown=([de]='Unbekannte Option „--bogus“\.' [en]="Unknown option '--bogus'\\.")
unlocalised=(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG XDG_CONFIG_HOME="$work/none")
for case in "de none" "en LANG=en_US.UTF-8" "de LANG=C" "de LC_ALL=C.UTF-8" "de LANG=fr_FR.UTF-8" \
            "en LANGUAGE=fr:en_GB LANG=de_DE.UTF-8" "de LANGUAGE=fr LANG=en_GB.UTF-8" "en LANGUAGE=en LC_ALL=C" \
            "en LC_MESSAGES=en_GB.UTF-8 LANG=de_DE.UTF-8" "de LC_ALL=de_AT.UTF-8 LC_MESSAGES=en_GB.UTF-8"; do
  read -r language locale <<<"$case"
  [[ $locale == none ]] && locale=
  usage=Usage; [[ $language == de ]] && usage=Aufruf
  # shellcheck disable=SC2086
  expect "script --help with ${locale:-no locale}"  0 "^$usage: zelvora-script" '' -- "${unlocalised[@]}" $locale "$script" --help
  # shellcheck disable=SC2086
  expect "demo --help with ${locale:-no locale}"    0 "^$usage: zelvora-demo" ''   -- "${unlocalised[@]}" $locale "$demo" --help
  # shellcheck disable=SC2086
  expect "script reading a folder with ${locale:-no locale}" 2 '' "^zelvora-script: ${unreadable[$language]}\$" -- \
    "${unlocalised[@]}" $locale sh -c '"$0" < "$1"' "$script" "$work"
  # shellcheck disable=SC2086
  expect "demo bad option with ${locale:-no locale}" 2 '' "^zelvora-demo: ${unknown[$language]}\$" -- \
    "${unlocalised[@]}" $locale "$demo" --bogus
  # shellcheck disable=SC2086
  expect "demo replaying a folder with ${locale:-no locale}" 2 '' "^zelvora-demo: ${folder[$language]}\$" -- \
    "${unlocalised[@]}" $locale "$demo" --replay "$work"
done
expect "script --help in German"     0 '^  -v, --version  zeigt die Version und endet$' '' -- "${de[@]}" "$script" --help
expect "script --version"            0 "^zelvora-script $version\$" ''                   -- "$script" --version
expect "script bad option"           2 '' "^zelvora-script: unknown option '--bogus'\$"  -- "${en[@]}" "$script" --bogus
expect "script bad option in German" 2 '' "^„zelvora-script --help“ liefert weitere Informationen\.\$" -- \
  "${de[@]}" "$script" --bogus
expect "script stray argument"       2 '' "^zelvora-script: unerwartetes Argument „x.txt“: das Skript wird von" -- \
  "${de[@]}" "$script" x.txt
expect "script --draw without view"  2 '' "^zelvora-script: --draw needs WIDTHxHEIGHT,SCALE,RATIO" -- "${en[@]}" "$script" --draw
expect "script --draw bad view"      2 '' "^zelvora-script: --draw braucht BREITExHÖHE,MASSSTAB,VERHÄLTNIS, z\. B\." -- \
  "${de[@]}" "$script" --draw 1280x1024
printf 'key 32\nadvance 300\nstate\n' > "$work/two.txt"
expect "script --csv"           0 '^2,300,300,930,720,0,1,1,162,2,0,17,162,18,0,36$' '' -- sh -c '"$0" --csv < "$1"' "$script" "$work/two.txt"
expect "script --csv bad line"  1 '^interval,simulated_ms,' "line 3: unknown command 'fly'" -- "${en[@]}" sh -c '"$0" --csv < "$1"' "$script" "$work/bad.txt"
# The messages of a run in both languages, what it writes on standard output the same in both:
# a bad line, an output that cannot be written, more marks between two state lines than --draw keeps;
# and the window's messages before it opens: the same bad line in a replay, no display to open it on.
printf 'key 32\nadvance 10500000\nstate\n' > "$work/marks.txt"
state='^\{"carAngle"'
for case in "en|^line 3: unknown command 'fly'\$|^zelvora-script: cannot write to standard output\$|^zelvora-script: --draw: more than 1048576 marks between two state lines\$|no display to open the window on \(DISPLAY is not set\); without a screen, run it as: xvfb-run" \
            "de|^line 3: unbekannter Befehl „fly“\$|^zelvora-script: auf die Standardausgabe lässt sich nicht schreiben\$|^zelvora-script: --draw: mehr als 1048576 Marken zwischen zwei Zustandszeilen\$|keine Anzeige, auf der das Fenster aufgehen kann \(DISPLAY ist nicht gesetzt\); ohne Bildschirm starten Sie es so: xvfb-run"; do
  IFS='|' read -r language badLine full marks noDisplay <<<"$case"
  declare -n words=$language
  expect "script bad line in $language"  1 "$state" "$badLine" -- "${words[@]}" sh -c '"$0" < "$1"' "$script" "$work/bad.txt"
  expect "script output full in $language" 1 '' "$full" -- "${words[@]}" sh -c '"$0" < "$1" > /dev/full' "$script" "$work/bad.txt"
  expect "script chart output full in $language" 1 '' "$full" -- "${words[@]}" sh -c '"$0" --svg < "$1" > /dev/full' "$script" "$work/two.txt"
  expect "script --draw marks in $language" 1 '' "$marks" -- "${words[@]}" sh -c '"$0" --draw 1280x1024,1,1 < "$1"' "$script" "$work/marks.txt"
  expect "demo replay bad line in $language" 1 '' "^zelvora-demo: $work/bad.txt: ${badLine#^}" -- "${words[@]}" "$demo" --replay "$work/bad.txt"
  expect "demo without a display in $language" 1 '' "^zelvora-demo: $noDisplay" -- "${words[@]}" "$demo" --replay "$work/two.txt"
  unset -n words
done
expect "script --csv-de"        0 '^2;300;300;930;720;0;1;1;162;2;0;17;162;18;0;36$' '' -- sh -c '"$0" --csv-de < "$1"' "$script" "$work/two.txt"
test ! -e "$work/no" || { echo "FAIL an unwritable recording left something behind"; failures=$((failures + 1)); }

if (( failures )); then echo "$failures failed"; exit 1; fi
echo "all command-line checks passed"

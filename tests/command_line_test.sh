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
expect "demo bad option"        2 '' "zelvora-demo: Unknown option '--bogus'"        -- "$demo" --bogus
expect "demo unknown language"  2 '' "zelvora-demo: --lang takes de or en, not 'fr'"  -- "$demo" --lang fr
expect "demo language twice"    2 '' "--lang is given twice"                         -- "$demo" --lang=en --lang de
expect "demo stray argument"    2 '' "unexpected argument 'file.txt'"                -- "$demo" file.txt
expect "demo unwritable record" 2 '' "cannot write the recording '$work/no/such/dir'" -- "$demo" --record "$work/no/such/dir"
expect "demo unreadable replay" 2 '' "cannot read the script"                        -- "$demo" --replay "$work/missing.txt"
expect "demo replay bad line"   1 '' "bad.txt: line 3: unknown command 'fly'"        -- "$demo" --replay "$work/bad.txt"
expect "demo --take-over alone" 2 '' "--take-over needs --replay"                    -- "$demo" --take-over
# zelvora-script's help and its errors speak the language of the locale, the one the window's help
# takes too (each case starts from no locale at all): LANGUAGE's list where it is set, else the
# first of LC_ALL, LC_MESSAGES and LANG; German where none is German or English.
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
done
en=(env LANGUAGE=en); de=(env LANGUAGE=de)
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
expect "script --csv bad line"  1 '^interval,simulated_ms,' "line 3: unknown command 'fly'" -- sh -c '"$0" --csv < "$1"' "$script" "$work/bad.txt"
expect "script --csv-de"        0 '^2;300;300;930;720;0;1;1;162;2;0;17;162;18;0;36$' '' -- sh -c '"$0" --csv-de < "$1"' "$script" "$work/two.txt"
test ! -e "$work/no" || { echo "FAIL an unwritable recording left something behind"; failures=$((failures + 1)); }

if (( failures )); then echo "$failures failed"; exit 1; fi
echo "all command-line checks passed"

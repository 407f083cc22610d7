#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What an attacker or an unlucky user hands the programs: endless, binary and overlong input, a
# directory, names with escape bytes and names that are not UTF-8, a temporary folder that cannot
# grow, a full disk, a signal, a display that cannot be reached. Each case has the status and the
# message it must give. Every run is under `timeout` and an address-space limit (none for a
# sanitized build, whose shadow memory needs more), so that a regression fails here instead of
# eating the machine. The cases with a real window run under their own Xvfb with real keys.
#   hostile_input_test.sh PATH/TO/zelvora-demo PATH/TO/zelvora-script
set -uo pipefail
demo=$(realpath "$1")
script=$(realpath "$2")
here=$(dirname "$(realpath "$0")")

source "$here/real_window.sh"
under_xvfb_in_c_locale 1280x1024 "$@"
export LANGUAGE=en  # the messages the cases read, in English
xdisplay=$DISPLAY

limit=(prlimit --as=$((1 << 30)))
if [[ "$(nm -D "$script" 2>/dev/null)" == *__asan_init* ]]; then limit=(); fi
tmp="$work/tmp"
mkdir -p "$tmp"
export TMPDIR=$tmp

# run WHAT STATUS STDERR-PATTERN STDOUT-PATTERN INPUT -- COMMAND...
# INPUT is the file for standard input; an empty pattern wants no output there.
run() {
  local what=$1 status=$2 err=$3 out=$4 input=$5; shift 6
  timeout -k 5 "${RUN_SECONDS:-60}" "${limit[@]}" "$@" < "$input" > "$work/out" 2> "$work/err"
  local got=$?
  matches() { if [[ -z "$1" ]]; then [[ ! -s "$2" ]]; else grep -aEq -- "$1" "$2"; fi; }
  if [[ $got -ne $status ]] || ! matches "$err" "$work/err" || ! matches "$out" "$work/out"; then
    echo "FAIL $what: status $got (wanted $status)"
    head -c 600 "$work/err" | sed 's/^/  err: /'
    head -c 300 "$work/out" | sed 's/^/  out: /'
    failures=$((failures + 1))
  else
    echo "ok   $what"
  fi
  # Nothing a program prints may hand the terminal a control byte (but the line end).
  if LC_ALL=C grep -aq $'[\x01-\x08\x0b-\x1f\x7f]' "$work/err"; then
    echo "FAIL $what: a raw control byte on standard error"; failures=$((failures + 1))
  fi
}
# The window's messages in English too, where the cases read them: that language its remembered choice.
mkdir -p "$work/english/zelvora"
sed 's/^language=.*/language=en/' "$XDG_CONFIG_HOME/zelvora/zelvora-demo.conf" > "$work/english/zelvora/zelvora-demo.conf"
english=(XDG_CONFIG_HOME="$work/english")
offscreen=(env QT_QPA_PLATFORM=offscreen "${english[@]}")
state='^\{"carAngle"'

# ---- the inputs --------------------------------------------------------------------------------
cd "$work" || exit 1
mkdir folder
head -c 5000 /dev/zero | tr '\0' a > long.txt && printf '\nstate\n' >> long.txt
{ printf '# %4094s\n' '' | tr ' ' x; printf 'advance 1\nstate\nkey 27\n'; } > longest.txt    # 4096 bytes: fine
printf '\xef\xbb\xbfkey 32\nadvance 150\nstate\nkey 27\n' > bom.txt
printf '\xef\xbb\xbf\xef\xbb\xbfkey 32\nadvance 150\nstate\nkey 27\n' > bom2.txt
{ printf '# %4094s\r\n' '' | tr ' ' x; printf 'advance 1\r\nstate\r\nkey 27\r\n'; } > longest-crlf.txt  # 4096 bytes and CRLF: fine
{ printf '# %4095s\r\n' '' | tr ' ' x; printf 'state\r\n'; } > long-crlf.txt                    # 4097 bytes and CRLF
head -c 4000000 /dev/urandom > random.bin
LC_ALL=C tr -d '\000' < random.bin | head -c 1000000 > random-no-nul.bin
printf 'key 32\nadvance 1987200000\nstate\n' > days23.txt                         # 23 days with the car on
printf 'advance 1987200000\nstate\n' > days23-paused.txt                           # 23 days paused
printf 'key 32\nadvance 1987200000\nkey 27\n' > days23-no-state.txt                  # 23 days on, no state line
for i in $(seq 500); do echo "hello $i"; done > floods.txt
printf 'key 32\nadvance 200000000\nstate\n' > marks.txt                            # 26 bytes
printf 'advance 1\nstate\nkey 27\n' > $'lat\xe9.txt'
# A replay reads a long file of advances in memory for what it keeps, not for the file.
# (A script that closes the window at once, before any time passes, does not end the program:
# the close comes while the window is being shown.)
{ printf 'advance 1\nkey 27\n'; yes 'advance 1' | head -c 100000000; echo state; } > advances.txt
# The writers are bounded too: one that no reader opens gives up.
feed_fifo() {  # a writer that pauses, then closes: the script ends there
  rm -f fifo; mkfifo fifo
  timeout 100 bash -c 'exec > fifo; for _ in $(seq 500); do echo "advance 1"; done; sleep 0.5; printf "state\nkey 27\n"' &
  writer=$!
  also_kill+=("$writer")
}

# ---- both programs, one input at a time ---------------------------------------------------------
run "script: /dev/zero"           1 '^line 1: the input is not text \(a NUL byte\)$' '' /dev/zero -- "$script"
run "demo: /dev/zero"             1 '^zelvora-demo: /dev/zero: line 1: the input is not text \(a NUL byte\)$' '' /dev/null -- "${offscreen[@]}" "$demo" --replay /dev/zero
not_text='the input is not text \((a NUL byte|mostly not UTF-8)\)$'
run "script: /dev/urandom"        1 "^line [0-9]+: $not_text" '' /dev/urandom -- "$script"
run "script: random bytes"        1 "^line [0-9]+: $not_text" '' random.bin -- "$script"
# The window refuses a script at its first bad line: a short first line of random bytes may be one.
first_bad="(the input is not text|unknown command '.*'$)"
run "demo: random bytes"          1 "^zelvora-demo: random.bin: line [0-9]+: $first_bad" '' /dev/null -- "${offscreen[@]}" "$demo" --replay random.bin
run "script: random bytes, no NUL" 1 '^line [0-9]+: the input is not text \(mostly not UTF-8\)$' '' random-no-nul.bin -- "$script"
run "demo: random bytes, no NUL"  1 "random-no-nul.bin: line [0-9]+: $first_bad" '' /dev/null -- "${offscreen[@]}" "$demo" --replay random-no-nul.bin
# Lines shorter than the 64 bytes that judge the text may come before the refusal as bad lines.
check "random bytes end at once, with a few lines of error" "$(( $("$script" < random.bin 2>&1 >/dev/null | wc -l) <= 5 ))" 1
run "script: a flood of bad lines" 1 $'^\u2026 and 400 more bad lines$' '' floods.txt -- "$script"
check "the flood shows its first hundred lines and the count" "$("$script" < floods.txt 2>&1 >/dev/null | wc -l)" 101
feed_fifo
run "script: a FIFO that closes"  0 '' "$state" fifo -- "$script"
kill "$writer" 2>/dev/null
feed_fifo
run "demo: a FIFO that closes"    0 '' "$state" /dev/null -- "${offscreen[@]}" "$demo" --replay fifo
kill "$writer" 2>/dev/null
rm -f fifo; mkfifo fifo; timeout 300 bash -c 'exec yes "advance 1" > fifo' 2>/dev/null & writer=$!; also_kill+=("$writer")
# 256 MiB through the reader: about 70 s in the sanitizers' build.
RUN_SECONDS=240 run "demo: a FIFO without end"    1 'fifo: line [0-9]+: the script is longer than 256 MiB, the most a replay reads$' '' /dev/null -- "${offscreen[@]}" "$demo" --replay fifo
kill "$writer" 2>/dev/null
run "script: a directory"         2 '^zelvora-script: cannot read standard input: Is a directory$' '' folder -- "$script"
run "demo: a directory"           2 "^zelvora-demo: cannot read the script 'folder': Is a directory$" '' /dev/null -- "${offscreen[@]}" "$demo" --replay folder
run "script: a long line"         1 '^line 1: the line is longer than 4096 bytes$' '' long.txt -- "$script"
run "demo: a long line"           1 'long.txt: line 1: the line is longer than 4096 bytes$' '' /dev/null -- "${offscreen[@]}" "$demo" --replay long.txt
run "script: the longest line"    0 '' "$state" longest.txt -- "$script"
run "demo: the longest line"      0 '' "$state" /dev/null -- "${offscreen[@]}" "$demo" --replay longest.txt
run "script: a byte-order mark"   0 '' '"intervalCount":1,' bom.txt -- "$script"
run "demo: a byte-order mark"     0 '' '"intervalCount":1,' /dev/null -- "${offscreen[@]}" "$demo" --replay bom.txt
run "script: two byte-order marks" 1 "^line 1: unknown command '\\\\ufeffkey'$" "$state" bom2.txt -- "$script"
run "demo: two byte-order marks"  1 "^zelvora-demo: bom2.txt: line 1: unknown command '\\\\ufeffkey'$" '' /dev/null -- "${offscreen[@]}" "$demo" --replay bom2.txt
run "script: CRLF at the limit"   0 '' "$state" longest-crlf.txt -- "$script"
run "demo: CRLF at the limit"     0 '' "$state" /dev/null -- "${offscreen[@]}" "$demo" --replay longest-crlf.txt
run "script: CRLF past the limit" 1 '^line 1: the line is longer than 4096 bytes$' '' long-crlf.txt -- "$script"
run "demo: CRLF past the limit"   1 'long-crlf.txt: line 1: the line is longer than 4096 bytes$' '' /dev/null -- "${offscreen[@]}" "$demo" --replay long-crlf.txt
run "script: 23 days, the car on" 1 '^line 3: the marks drawn since the last state line pass 256 MiB' '' days23.txt -- "$script"
run "script: 23 days, no state line" 0 '' '' days23-no-state.txt -- "$script"
run "script: 23 days, paused"     0 '' "$state" days23-paused.txt -- "$script"
run "demo: 100 MB of advances"    0 '' "$state" /dev/null -- "${offscreen[@]}" "$demo" --replay advances.txt
# The largest recording a drive makes (a held key until the recorder is full) plays in the window
# as in the script; one command more is refused, naming the line.
{ printf 'resize 17280\nstate\n'; yes $'advance 33\nkey 39' | head -n $(( (4194304 - 3) * 2 )); printf 'advance 500\nkey 27\n'; } > largest.txt
yes state | head -n 4194305 > too-many.txt
run "script: the largest recording" 0 '' "$state" largest.txt -- "$script"
run "demo: one command too many"  1 'too-many.txt: line 4194305: the script has more than 4194304 commands, the most a replay keeps$' '' /dev/null -- "${offscreen[@]}" "$demo" --replay too-many.txt
# (prlimit and env exec the demo, so that the signal reaches it alone: timeout would send its
# own to the whole group, and a second signal ends the demo at once.)
"${limit[@]}" "${offscreen[@]}" "$demo" --replay largest.txt > "$work/largest.out" 2> "$work/largest.err" & pid=$!
for _ in $(seq 1200); do grep -q "$state" "$work/largest.out" 2>/dev/null && break; kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
check "the window plays the largest recording" "$(grep -c "$state" "$work/largest.out")" 1
kill -TERM "$pid" 2>/dev/null
# The sanitizers' build looks through the whole heap for leaks on the way out.
for _ in $(seq 1800); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -KILL "$pid" 2>/dev/null; wait "$pid"
check "and ends on SIGTERM with 0" "$?" 0
rm -f largest.txt too-many.txt
run "script: a name with ESC"     2 "unexpected argument 'a\\\\x1b\\[31mb'" '' /dev/null -- env LANGUAGE=en "$script" $'a\e[31mb'
run "demo: a name with ESC"       2 "cannot read the script 'a\\\\x1b\\]0;x\\\\x07\\.txt'" '' /dev/null -- "${offscreen[@]}" "$demo" --replay $'a\e]0;x\a.txt'
run "demo: a name turned around"  2 "cannot write the recording 'no/\\\\u202eexe\\.txt'" '' /dev/null -- "${offscreen[@]}" "$demo" --record $'no/\u202eexe.txt'
run "script: a line turned around" 1 "unknown command '\\\\u202ekey\\\\u200b'" '' <(printf '\u202ekey\u200b 32\n') -- "$script"
run "demo: a name of tags and a soft hyphen" 2 "cannot read the script 'tag\\\\U000e0041\\\\U000e0042\\\\u00ad\\.txt'" '' /dev/null -- "${offscreen[@]}" "$demo" --replay $'tag\U000E0041\U000E0042\u00ad.txt'
run "demo: a name holding a backslash" 2 "cannot read the script 'a\\\\\\\\x1b\\.txt'" '' /dev/null -- "${offscreen[@]}" "$demo" --replay 'a\x1b.txt'
run "script: invisible characters" 1 "^line 1: unknown command '\\\\u0600\\\\u06dd\\\\u070f\\\\u180e\\\\ufff9\\\\U000110bd\\\\U0001d173'$" '' <(printf '\u0600\u06dd\u070f\u180e\ufff9\U000110BD\U0001D173 1\n') -- "$script"
run "demo: a non-UTF-8 name"      0 '' "$state" /dev/null -- "${offscreen[@]}" "$demo" --replay $'lat\xe9.txt'
run "demo: a missing non-UTF-8 name" 2 "cannot read the script 'l\\\\xe9t\\.txt': No such file" '' /dev/null -- "${offscreen[@]}" "$demo" --replay $'l\xe9t.txt'
run "script: marks past the budget" 1 '^line 3: the marks drawn since the last state line pass 256 MiB' '' marks.txt -- "$script"
run "script: a spill that cannot grow" 1 "^line 3: the marks for the next state line cannot be kept: the temporary folder '.*' cannot be written \\(File too large\\)$" '' marks.txt -- prlimit --fsize=20000000 "$script"
check "nothing left in the temporary folder" "$(ls -A "$tmp")" ""

# ---- displays: a clear line and status 1, and a recording's target kept --------------------------
echo precious > keep.txt
run "no display"                  1 "no display to open the window on \\(DISPLAY is not set\\); without a screen, run it as: xvfb-run" '' /dev/null -- env -u DISPLAY -u WAYLAND_DISPLAY "${english[@]}" "$demo" --record keep.txt
run "an unreachable display"      1 "^zelvora-demo: cannot open the window \\(tried platform 'xcb', DISPLAY=':9999'\\); without a screen" '' /dev/null -- env DISPLAY=:9999 "${english[@]}" "$demo" --record keep.txt
run "an unknown platform"         1 "^zelvora-demo: cannot open the window \\(tried platform 'nowhere'\\)" '' /dev/null -- env "${english[@]}" "$demo" -platform nowhere --record keep.txt
check "the existing file is kept" "$(cat keep.txt)" precious
check "nothing made beside it" "$(ls -A | grep -c '^\.keep')" 0
run "Qt's -platform option"       0 '' "$state" /dev/null -- "$demo" -platform offscreen --replay $'lat\xe9.txt'
run "--help-all lists Qt's options" 0 '' '^  -platform <name' /dev/null -- "$demo" --help-all

# ---- a non-UTF-8 name recorded, ended by SIGTERM ------------------------------------------------
QT_QPA_PLATFORM=offscreen "$demo" --record $'rec\xe9.txt' 2> "$work/err" & pid=$!
# SIGTERM once the program catches it (SigCgt holds signal 15), as it does from its start on.
# (The demo itself: until its exec the child is this shell, which catches SIGTERM for its own trap.)
catches_term() {
  local m
  [[ "$(readlink "/proc/$pid/exe")" == "$(realpath "$demo")" ]] &&
    m=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status") && (( (16#$m >> 14) & 1 ))
}
wait_for "the program to catch SIGTERM" 60 catches_term
kill -TERM "$pid"; wait "$pid"
check "a recording ended by SIGTERM exits with 0" "$?" 0
check "it is made under its very name" "$(ls $'rec\xe9.txt' 2>/dev/null | wc -l)" 1
check "it ends with Esc" "$(tail -1 $'rec\xe9.txt' 2>/dev/null)" "key 27"

# ---- a real window: a full disk, and SIGTERM after a held-back resize --------------------------
export DISPLAY=$xdisplay
"$demo" --record /dev/full > /dev/null 2> "$work/full.err" & pid=$!
find_window || { echo "FAIL no window"; exit 1; }
box=
told_in_a_box() { box=$(xdotool search --onlyvisible --name '^Aufzeichnung fehlgeschlagen$' 2>/dev/null | head -1); [[ -n "$box" ]]; }
wait_for "the box" 60 told_in_a_box
check "a full disk is told in the window" "$([[ -n "$box" ]] && echo told)" told
check "and on standard error" "$(grep -c "^zelvora-demo: die Aufzeichnung „/dev/full“ lässt sich nicht schreiben: Auf dem Datenträger ist kein Platz mehr\. Sie wird nicht gespeichert\.$" "$work/full.err")" 1
activate
xdotool key space
xdotool key Escape
wait_for "the window to close" 60 gone "$pid"
kill -0 "$pid" 2>/dev/null && kill -TERM "$pid"
wait "$pid"
check "a recording that failed exits with 1" "$?" 1

echo precious > drive.txt
"$demo" --record drive.txt > /dev/null 2>&1 & pid=$!
find_window || { echo "FAIL no window"; exit 1; }
wait_for "the window maximised" 60 maximised
wmclass=$(grep -o 'StartupWMClass=.*' "$here/../packaging/io.github.zelvora.demo.desktop" | cut -d= -f2)
check "the window's class is the desktop entry's" "$(xprop -id "$wid" WM_CLASS | grep -c "\"$wmclass\"")" 1
activate
xdotool key space; sleep 0.3
xdotool keydown Up; sleep 0.6; xdotool keyup Up
xdotool key Right; sleep 0.3
check "the old file stays until the recording is complete" "$(cat drive.txt)" precious
# The zoom's resize is held back; SIGTERM comes once the window shows the new scale (the title
# band, where the running car never goes, drawn anew).
band() { convert "$work/$1.png" -crop 1280x60+0+0 +repage "$work/$1-band.png"; }
zoomed() { band "$1"; [[ "$(compare -metric AE "$work/unzoomed-band.png" "$work/$1-band.png" null: 2>&1)" != 0 ]] && echo yes; }
shoot unzoomed; band unzoomed
xdotool key ctrl+plus ctrl+plus
shows zoomed yes zoomed
kill -TERM "$pid"; wait "$pid"
check "SIGTERM ends the window with 0" "$?" 0
commands=$(grep -v -e '^#' -e '^advance' drive.txt)
check "the held-back resize is written" "$(tail -2 <<<"$commands" | head -1 | cut -d' ' -f1)" resize
check "the zoomed width differs from the first" "$([[ "$(head -1 <<<"$commands")" != "$(tail -2 <<<"$commands" | head -1)" ]] && echo differs)" differs
check "the recording ends with Esc" "$(tail -1 <<<"$commands")" "key 27"
"$script" < drive.txt > /dev/null
check "it plays headless" "$?" 0
check "nothing left beside it" "$(ls -A | grep -c '^\.drive')" 0

finish "hostile input"

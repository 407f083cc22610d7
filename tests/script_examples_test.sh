#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs each example script and compares standard output and standard error byte for byte with what
# is kept beside it (NAME.out, NAME.err), and the exit status: 1 when NAME.err is not empty, else 0.
# Where NAME.draw is kept, the output of --draw at the view below must equal it too: a change of
# the picture is a readable diff there.
# The same files are the reference for the Windows build under Wine, so that both builds are held
# to one output.
#   script_examples_test.sh [--run RUNNER] ZELVORA-SCRIPT SCRIPTS-DIR
set -uo pipefail
runner=()
if [[ "${1:-}" == --run ]]; then runner=("$2"); shift 2; fi
exe=$1 dir=$2
draw_view=1280x1024,1,1.25
# The kept messages are the English ones.
export LANGUAGE=en
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
for script in "$dir"/*.script; do
  name=$(basename "$script" .script)
  "${runner[@]}" "$exe" <"$script" >"$work/out" 2>"$work/err"
  status=$?
  expected_status=0
  [[ -s "$dir/$name.err" ]] && expected_status=1
  ok=1
  cmp -s "$work/out" "$dir/$name.out" || { echo "FAIL $name: standard output differs"; diff <(head -c 2000 "$dir/$name.out") <(head -c 2000 "$work/out") | head -5; ok=0; }
  cmp -s "$work/err" "$dir/$name.err" || { echo "FAIL $name: standard error differs"; diff "$dir/$name.err" "$work/err" | cat -A | head -10; ok=0; }
  [[ $status -eq $expected_status ]] || { echo "FAIL $name: exit status $status, expected $expected_status"; ok=0; }
  if [[ -f "$dir/$name.draw" ]]; then
    "${runner[@]}" "$exe" --draw "$draw_view" <"$script" >"$work/draw" 2>/dev/null
    cmp -s "$work/draw" "$dir/$name.draw" || { echo "FAIL $name: --draw $draw_view differs"; diff "$dir/$name.draw" "$work/draw" | head -10; ok=0; }
  fi
  [[ $ok -eq 1 ]] && echo "ok   $name" || failures=$((failures + 1))
done
exit $((failures > 0))

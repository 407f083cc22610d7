#!/usr/bin/env bash
# The figures saved with Ctrl+S in a real window, with real keys: shown in English, the file chooser
# is in English and the CSV has the English header, commas between the fields and decimal points;
# after L, in German, the German header, semicolons and decimal commas; both files hold the same
# figures of the same drive.
#   language_csv_window_test.sh PATH/TO/zelvora-demo
set -uo pipefail
demo=$(realpath "$1")

source "$(dirname "$(realpath "$0")")/real_window.sh"
under_xvfb 1280x720 "$@"

cd "$work" || exit 1
printf '[General]\nexplanationSeen=true\nlanguage=en\n' > "$XDG_CONFIG_HOME/zelvora/zelvora-demo.conf"
"$demo" 2>/dev/null & pid=$!
find_window || { echo "FAIL no window"; exit 1; }
activate
# A drive that turns, so that the car's position has a fraction.
xdotool key space; sleep 1; xdotool key Right; sleep 0.6; xdotool key Right; sleep 0.6; xdotool key space
check "Ctrl+S in English" "$(activate; save_as 'Save figures' "$work/en.csv")" dialog
activate
xdotool key l
check "Ctrl+S in German after L" "$(activate; save_as 'Messwerte speichern' "$work/de.csv")" dialog
activate
xdotool key Escape
wait "$pid"

bom=$'\xEF\xBB\xBF'
check "the English header" "$(head -1 "$work/en.csv")" \
  "${bom}Interval,Simulated time (ms),Drive time (ms),Car left (twips),Car top (twips),Cell,Leader node,Nearest node,Multi-hop to base (central),Multi-hop to base (distributed),Internal to neighbours (central),Internal to neighbours (distributed),Active nodes (central),Active nodes (distributed),Nodes on standby (central),Nodes on standby (distributed)"
check "the German header" "$(head -1 "$work/de.csv")" \
  "${bom}Intervall;Simulierte Zeit (ms);Fahrzeit (ms);Auto links (Twips);Auto oben (Twips);Zelle;Leiterknoten;Nächster Knoten;Multi-Hop an Basis (zentral);Multi-Hop an Basis (verteilt);Intern an Nachbarn (zentral);Intern an Nachbarn (verteilt);Aktive Knoten (zentral);Aktive Knoten (verteilt);Knoten in Standby (zentral);Knoten in Standby (verteilt)"
rows() { tail -n +2 "$1" | tr -d '\r'; }
check "rows were saved" "$(( $(rows "$work/en.csv" | wc -l) > 3 ))" 1
# fields SEPARATOR FILE: how many fields each row has, as one sorted list
fields() { rows "$2" | awk -F"$1" '{print NF}' | sort -u | tr '\n' ' '; }
check "16 fields a row between commas in English" "$(fields , "$work/en.csv")" "16 "
check "16 fields a row between semicolons in German" "$(fields ';' "$work/de.csv")" "16 "
check "decimal points in English" "$(rows "$work/en.csv" | grep -cE '(^|,)-?[0-9]+\.[0-9]+(,|$)' | grep -qv '^0$' && echo yes)" yes
check "no decimal comma in English" "$(rows "$work/en.csv" | grep -c ';')" 0
check "decimal commas in German" "$(rows "$work/de.csv" | grep -cE '(^|;)-?[0-9]+,[0-9]+(;|$)' | grep -qv '^0$' && echo yes)" yes
check "no decimal point in German" "$(rows "$work/de.csv" | grep -c '\.')" 0
# The same figures: the German file in the English conventions is the English file.
check "the same figures in both" "$(cmp -s <(rows "$work/de.csv" | tr ',;' '.,') <(rows "$work/en.csv") && echo same)" same
[[ $failures -eq 0 ]] && echo "the figures are saved in the language shown"
exit $((failures > 0))

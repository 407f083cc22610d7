#!/usr/bin/env bash
# The demo heard through a real screen reader: Orca from Debian with speech-dispatcher (its
# generic module writing nowhere, libao's null driver), on Xvfb, on a session bus of its own with
# the accessibility bus, its settings and debug log in a scratch folder, its own words and the
# demo's in German. orca_test.py drives the window with real keys and reads what Orca says;
# orca_page_test.py the page in a real Chromium window (skipped, status 77, before make web).
#   orca_test.sh window PATH/TO/zelvora-demo
#   orca_test.sh page PATH/TO/build-web-cmake
set -uo pipefail
mode=$1
here=$(dirname "$(realpath "$0")")
if [[ $mode == page ]]; then
  target=$(realpath "$2")/site/index.html
  [[ -f "$target" ]] || { echo "SKIP: $target is not built (make web builds it)"; exit 77; }
  command -v chromium >/dev/null || { echo "SKIP: chromium is not installed (make web installs it as root)"; exit 77; }
  listen=orca_page_test.py
else
  target=$(realpath "$2")
  listen=orca_test.py
fi
for tool in orca speech-dispatcher localedef; do
  command -v "$tool" >/dev/null || { echo "FAIL $tool is missing (packaging/install-deps.sh test installs it)"; exit 1; }
done

XVFB_WRAPPER="dbus-run-session --"
source "$here/real_window.sh"
under_xvfb 1280x1024 "$@"

# Everything Orca and speech-dispatcher keep, in the scratch folder: nothing of the user's own.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$XDG_RUNTIME_DIR" "$work/prefs" "$work/locale" "$work/py"
chmod 700 "$XDG_RUNTIME_DIR"
echo 'default_driver=null' >"$HOME/.libao"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
LogLevel 3
LogDir "$work/speechd"
AudioOutputMethod "libao"
AddModule "generic" "sd_generic" "generic.conf"
DefaultModule generic
DefaultLanguage "de"
CONF
# No synthesiser: the module takes each text and says it nowhere.
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/generic.conf" <<'CONF'
GenericExecuteSynth "printf %s \'$DATA\' >/dev/null"
GenericLanguage "de" "de" "utf-8"
CONF
# Orca writes its debug log through a buffer; line by line, the test sees each line as it happens.
cat >"$work/py/sitecustomize.py" <<'PY'
import builtins, os
_open, _log = builtins.open, os.environ.get("ZELVORA_ORCA_LOG")
def _line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    return _open(file, mode, 1 if _log and file == _log and "w" in mode else buffering, *args, **kwargs)
builtins.open = _line_buffered
PY
# A German locale of our own: the machine need not have generated one.
localedef -i de_DE -f UTF-8 "$work/locale/de_DE.UTF-8" 2>/dev/null || [[ -d "$work/locale/de_DE.UTF-8" ]] ||
  { echo "FAIL localedef could not make de_DE.UTF-8"; exit 1; }
german=(env LOCPATH="$work/locale" LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE=de)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0

/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 & also_kill+=($!)
export ZELVORA_ORCA_LOG=$work/orca.log
# Through orca_alone.py: Debian's launcher would not start while another test's Orca runs.
"${german[@]}" PYTHONPATH="$work/py" /usr/bin/python3 "$here/orca_alone.py" -u "$work/prefs" --debug-file="$ZELVORA_ORCA_LOG" >"$work/orca.out" 2>&1 &
orca_pid=$!
stop_orca() {
  # Orca is ended and waited for before the session bus goes.
  kill "$orca_pid" 2>/dev/null && wait "$orca_pid" 2>/dev/null
}
trap '[[ $BASHPID == "$main_shell" ]] || exit; stop_orca; kill "${also_kill[@]}" 2>/dev/null; [[ -n "${KEEP:-}" ]] || rm -rf "$work"' EXIT

"${german[@]}" /usr/bin/python3 "$here/$listen" "$target" "$ZELVORA_ORCA_LOG"
status=$?
if (( status )) && [[ -n "${KEEP:-}" ]]; then echo "the log is in $work"; fi
exit $status

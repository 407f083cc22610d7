#!/usr/bin/env bash
# Makes sure the Debian packages that `make run`, `make test` (and `make package`, `make
# check-sanitize`), `make fuzz`, `make windows-check` or `make web` need are installed.
# As root it installs what is missing; as another user it names the packages and stops.
#   install-deps.sh run|test|bench|fuzz|windows|web
set -euo pipefail

run_packages=(cmake make g++ qt6-base-dev qt6-svg-dev fonts-liberation2 fonts-ebgaramond qt6-translations-l10n)
test_packages=(libgtest-dev libbenchmark-dev xvfb xauth xdotool openbox x11-utils imagemagick
               appstream desktop-file-utils groff-base dpkg-dev file lintian
               dbus-daemon at-spi2-core python3-pyatspi orca speech-dispatcher libao4 locales qt6-l10n-tools)
bench_packages=(libxcb-damage0-dev bc git)
fuzz_packages=(cmake make g++ clang libfuzzer-14-dev)
windows_packages=(cmake make g++ libgtest-dev g++-mingw-w64-x86-64-posix wine wine64)
# The browser page: the WebAssembly toolchain, Node for its loader and the script tests, the fonts
# it ships, and the browser its tests run in.
web_packages=(cmake make emscripten nodejs fonts-liberation2 fonts-ebgaramond chromium)

case "${1:-}" in
  run) wanted=("${run_packages[@]}") ;;
  test) wanted=("${run_packages[@]}" "${test_packages[@]}") ;;
  bench) wanted=("${run_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}") ;;
  fuzz) wanted=("${fuzz_packages[@]}") ;;
  windows) wanted=("${windows_packages[@]}") ;;
  web) wanted=("${web_packages[@]}") ;;
  *) echo "usage: $0 run|test|bench|fuzz|windows|web" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "Install them with:  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi

echo "Installing ${missing[*]} ..." >&2
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}" >/dev/null

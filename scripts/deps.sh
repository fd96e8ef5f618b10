#!/usr/bin/env bash
# Installs the Debian packages a step needs, only those missing, by the names of the release
# this machine runs (Debian 12 or 13). Usage: deps.sh run|test|start-check
set -euo pipefail

# The packages whose names differ between releases, one row per release (VERSION_CODENAME of
# /etc/os-release): the sanitizer runtime of the release's clang, the Liberation fonts 2.x.
release_names=(
  "bookworm  libclang-rt-14-dev  fonts-liberation2"
  "trixie    libclang-rt-19-dev  fonts-liberation"
)

release=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
row=
for r in "${release_names[@]}"; do
  read -r name _ <<<"$r"
  [ "$name" = "$release" ] && row=$r
done
if [ -z "$row" ]; then
  echo "deps.sh: sistema '${release:-?}' non previsto: servono Debian 12 (bookworm) o 13 (trixie)" >&2
  exit 1
fi
read -r _ clang_runtime liberation_fonts <<<"$row"

run_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev
  libical-dev libcsv-dev
  "$liberation_fonts" xvfb xauth
)
test_packages=(
  "${run_packages[@]}"
  libgtest-dev libgmock-dev libbenchmark-dev
  clang "$clang_runtime" clang-format clang-tidy
  xdotool xclip x11-utils imagemagick
  cups printer-driver-cups-pdf poppler-utils libreoffice-writer-nogui
  desktop-file-utils appstream dpkg-dev file
  dbus dbus-x11 at-spi2-core python3-pyatspi gir1.2-atspi-2.0 python3-gi locales
  python3-icalendar
  qt6-gtk-platformtheme qt6ct openbox gdb
  weston qt6-wayland
)
# What scripts/start-check.sh needs to start the program, look for its window and close it.
start_check_packages=(xvfb xauth xdotool python3)

case "${1:-}" in
  run) wanted=("${run_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  start-check) wanted=("${start_check_packages[@]}") ;;
  *) echo "usage: $0 run|test|start-check" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installo i pacchetti mancanti: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"

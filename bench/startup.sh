#!/usr/bin/env bash
# Start-up time of Calcolina beside a bare Qt Widgets window with the same controls: the time
# from starting each program until the X server maps its window (an event-driven wait for the
# MapNotify, no polling), under Xvfb, both programs alternating run by run, as the median of RUNS
# runs each (default 41) after one unmeasured warm-up run each.
#
# Usage: bench/startup.sh [BUILD-DIR]   (default build; needs the targets calcolina,
#        startup_map_wait and startup_bare_window: cmake --build build --target ...)
# Environment: RUNS, CALCOLINA (the program to measure, default BUILD-DIR/calcolina),
#              BARE_WINDOW and MAP_WAIT (the two helpers, default in BUILD-DIR/bench).
set -euo pipefail

build=${1:-build}
runs=${RUNS:-41}
calcolina=${CALCOLINA:-$build/calcolina}
bare=${BARE_WINDOW:-$build/bench/startup_bare_window}
wait_map=${MAP_WAIT:-$build/bench/startup_map_wait}
for f in "$calcolina" "$bare" "$wait_map"; do
  [ -x "$f" ] || { echo "startup: $f is missing; build it first" >&2; exit 1; }
done

tmp=$(mktemp -d /tmp/calcolina-startup.XXXXXX)
xvfb_pid=
. "$(dirname "$0")/../scripts/lib/stop-pid.sh"
. "$(dirname "$0")/../scripts/lib/xvfb.sh"
cleanup() {
  [ -n "$xvfb_pid" ] && stop_pid "$xvfb_pid"
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

start_xvfb "$tmp" || exit 1

# The same clean environment for both programs: fresh home and configuration, no session bus
# (an address that does not exist keeps libdbus from auto-launching one), X11 only, Italian.
mkdir -p "$tmp/home/.config" "$tmp/home/.cache"
mkdir -m 700 "$tmp/runtime"
run_env=(env -u WAYLAND_DISPLAY -u SESSION_MANAGER -u QT_QPA_PLATFORMTHEME HOME="$tmp/home"
         XDG_CONFIG_HOME="$tmp/home/.config" XDG_CACHE_HOME="$tmp/home/.cache"
         XDG_RUNTIME_DIR="$tmp/runtime" DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/no-bus"
         NO_AT_BRIDGE=1 QT_QPA_PLATFORM=xcb LANG=it_IT.UTF-8)

median() { # numbers on stdin
  sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

names=(calcolina bare-qt)
progs=("$(realpath "$calcolina")" "$(realpath "$bare")")
titles=(Calcolina Bare)
: >"$tmp/s0"
: >"$tmp/s1"

measure() { # INDEX: appends the microseconds to the window's map to its sample file
  "${run_env[@]}" "$wait_map" "${titles[$1]}" "${progs[$1]}" >>"$tmp/s$1"
}

for i in 0 1; do measure "$i"; : >"$tmp/s$i"; done # warm-up
for _ in $(seq "$runs"); do
  for i in 0 1; do measure "$i"; done
  printf '.'
done
echo

echo "start-up until the window is mapped (Xvfb, $runs runs each, interleaved, ms):"
for i in 0 1; do
  med[i]=$(median <"$tmp/s$i")
  printf '  %-10s median %7.1f   min %7.1f   max %7.1f\n' "${names[$i]}" \
    "$(awk '{print $1 / 1000}' <<<"${med[$i]}")" \
    "$(sort -n "$tmp/s$i" | head -n1 | awk '{print $1 / 1000}')" \
    "$(sort -n "$tmp/s$i" | tail -n1 | awk '{print $1 / 1000}')"
done
awk -v a="${med[0]}" -v b="${med[1]}" 'BEGIN { printf "  ratio      %.2f\n", a / b }'

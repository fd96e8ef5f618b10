#!/usr/bin/env bash
# Start-up time of the installed Calcolina, compared with galculator: the time from launching the
# program until its main window is mapped, under Xvfb, as the median of RUNS runs (default 20).
# The two programs alternate, after one unmeasured warm-up run each; each is killed after its run.
#
# Usage: bench/startup.sh        (needs /usr/bin/calcolina: install the package first,
#                                 e.g. with scripts/package-test.sh; installs galculator if missing)
set -euo pipefail

runs=${RUNS:-20}
limit_s=30

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
missing=()
for p in xvfb xdotool galculator; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q install -y --no-install-recommends "${missing[@]}"
fi
[ -x /usr/bin/calcolina ] || { echo "startup: /usr/bin/calcolina is not installed" >&2; exit 1; }

tmp=$(mktemp -d /tmp/calcolina-startup.XXXXXX)
xvfb_pid=
app_pid=
. "$(dirname "$0")/../scripts/lib/stop-pid.sh"
. "$(dirname "$0")/../scripts/lib/xvfb.sh"
cleanup() {
  [ -n "$app_pid" ] && stop_pid "$app_pid"
  [ -n "$xvfb_pid" ] && stop_pid "$xvfb_pid"
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

start_xvfb "$tmp" || exit 1

# The same clean environment for both programs: fresh home and configuration, no session bus
# (an address that does not exist keeps libdbus from auto-launching one), X11 only.
mkdir -p "$tmp/home/.config" "$tmp/home/.cache"
mkdir -m 700 "$tmp/runtime"
run_env=(env -u WAYLAND_DISPLAY -u SESSION_MANAGER HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config"
         XDG_CACHE_HOME="$tmp/home/.cache" XDG_RUNTIME_DIR="$tmp/runtime"
         DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/no-bus" NO_AT_BRIDGE=1 QT_QPA_PLATFORM=xcb GDK_BACKEND=x11)

# A pause without forking: read with a timeout on a pipe that never delivers.
exec {pause_fd}<> <(:)
pause() { read -r -t "$1" -u "$pause_fd" _ || true; }
now_us() { local t=$EPOCHREALTIME; us=${t//[.,]/}; }

# measure PROGRAM TITLE-REGEX: sets ms to the milliseconds until a visible window named so exists
measure() {
  local prog=$1 title=$2 t0 t1
  now_us; t0=$us
  "${run_env[@]}" "$prog" >"$tmp/app.log" 2>&1 &
  app_pid=$!
  until xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do
    if ! kill -0 "$app_pid" 2>/dev/null; then
      cat "$tmp/app.log" >&2; echo "startup: $prog exited before showing its window" >&2; exit 1
    fi
    now_us
    if [ $((us - t0)) -gt $((limit_s * 1000000)) ]; then
      echo "startup: no window of $prog within $limit_s s" >&2; exit 1
    fi
    pause 0.002
  done
  now_us; t1=$us
  stop_pid "$app_pid"
  app_pid=
  # Let the X server forget the window before the next run.
  for _ in $(seq 200); do xdotool search --onlyvisible --name "$title" >/dev/null 2>&1 || break; pause 0.01; done
  ms=$(( (t1 - t0 + 500) / 1000 ))
}

median() { # numbers on stdin
  sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

names=(calcolina galculator)
progs=(/usr/bin/calcolina /usr/bin/galculator)
titles=('^Calcolina$' '^galculator$')
declare -a samples=("" "")

for i in 0 1; do measure "${progs[$i]}" "${titles[$i]}"; done # warm-up
for _ in $(seq "$runs"); do
  for i in 0 1; do
    measure "${progs[$i]}" "${titles[$i]}"
    samples[i]+="$ms "
  done
  printf '.'
done
echo

echo "start-up until the main window is mapped (Xvfb, $runs runs, ms):"
for i in 0 1; do
  tr ' ' '\n' <<<"${samples[$i]}" | sed '/^$/d' >"$tmp/s$i"
  printf '  %-11s median %6s   min %5s   max %5s\n' "${names[$i]}" \
    "$(median <"$tmp/s$i")" "$(sort -n "$tmp/s$i" | head -n1)" "$(sort -n "$tmp/s$i" | tail -n1)"
done

#!/usr/bin/env bash
# End-to-end suite: runs the real calcolina binary on a private X server, in a private
# D-Bus session with the accessibility bus, and drives it through AT-SPI and xdotool.
#
# Usage: run-e2e.sh <path-to-calcolina> [unittest arguments, e.g. test_interessi]
# Environment: CALCOLINA_E2E_TIMEOUT (seconds for the whole suite, default 300),
#              CALCOLINA_E2E_KEEP=1 keeps the temporary directory for inspection.
set -euo pipefail

if [ "${1:-}" = "--inner" ]; then
    # Runs inside dbus-run-session: start the accessibility bus, then the tests.
    shift
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    launcher=$!
    trap 'kill "$launcher" 2>/dev/null || true' EXIT
    for _ in $(seq 1 100); do
        if dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus \
            org.a11y.Bus.GetAddress >/dev/null 2>&1; then
            break
        fi
        sleep 0.1
    done
    cd "$CALCOLINA_E2E_DIR"
    status=0
    /usr/bin/python3 -W ignore::DeprecationWarning -m unittest -v "$@" || status=$?
    exit "$status"
fi

if [ $# -lt 1 ]; then
    echo "usage: $0 <path-to-calcolina> [unittest arguments]" >&2
    exit 2
fi
app=$(realpath "$1")
shift
if [ ! -x "$app" ]; then
    echo "not an executable: $app" >&2
    exit 2
fi
here=$(dirname "$(realpath "$0")")
begun=$(date +%s)
work=$(mktemp -d "${TMPDIR:-/tmp}/calcolina-e2e.XXXXXX")
xvfb_pid=""

# Every process of this run carries CALCOLINA_E2E_RUN=$work in its environment; at the end
# whatever is still alive with exactly that marker (the app, the buses, a stuck test) is
# ended by its process id.
export CALCOLINA_E2E_RUN="$work"
leftovers() {
    grep -lzxF "CALCOLINA_E2E_RUN=$work" /proc/[0-9]*/environ 2>/dev/null \
        | sed -n 's|^/proc/\([0-9]*\)/environ$|\1|p' | grep -vxF "$$" || true
}
cleanup() {
    local pids
    export -n CALCOLINA_E2E_RUN  # the clean-up's own processes do not carry the marker
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    pids=$(leftovers)
    if [ -n "$pids" ]; then
        kill $pids 2>/dev/null || true
        sleep 0.5
        pids=$(leftovers)
        if [ -n "$pids" ]; then kill -9 $pids 2>/dev/null || true; fi
    fi
    if [ -n "$xvfb_pid" ]; then
        for _ in $(seq 1 20); do kill -0 "$xvfb_pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$xvfb_pid" 2>/dev/null || true
    fi
    if [ "${CALCOLINA_E2E_KEEP:-0}" = 1 ]; then
        echo "kept: $work" >&2
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Private home and XDG directories: the app must keep no files of its own, and nothing from
# the developer's desktop may leak in.
mkdir -p "$work/home" "$work/config" "$work/data" "$work/cache" "$work/runtime" "$work/files"
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
export CALCOLINA_E2E_FILES="$work/files" CALCOLINA_E2E_APP="$app" CALCOLINA_E2E_DIR="$here"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION GNOME_DESKTOP_SESSION_ID KDE_FULL_SESSION \
    QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS \
    DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY PYTHONPATH PYTHONHOME

# The program is made for the Italian regional settings. Build that locale privately when
# the system lacks it.
unset LC_ALL LC_NUMERIC LC_TIME LC_MESSAGES LC_CTYPE
if ! locale -a 2>/dev/null | grep -qiE '^it_IT\.utf-?8$'; then
    mkdir -p "$work/locale"
    localedef -i it_IT -f UTF-8 "$work/locale/it_IT.UTF-8" >/dev/null 2>&1 || true
    if [ -f "$work/locale/it_IT.UTF-8/LC_NUMERIC" ]; then
        export LOCPATH="$work/locale"
    fi
fi
export LANG=it_IT.UTF-8 LANGUAGE=it

# Own X server on a display number that it picks itself.
. "$here/../../scripts/lib/xvfb.sh"
start_xvfb "$work" || exit 1

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb \
    NO_AT_BRIDGE=0 PYTHONDONTWRITEBYTECODE=1 PYTHONUNBUFFERED=1

started=$(date +%s)
echo "e2e: display $DISPLAY ready after $(( started - begun )) s" >&2
status=0
# In the background, so that a signal to this script ends the run at once (bash runs its
# traps only between foreground commands).
timeout -k 5 "${CALCOLINA_E2E_TIMEOUT:-300}" \
    dbus-run-session -- "$here/run-e2e.sh" --inner "$@" &
wait $! || status=$?
echo "e2e: finished in $(( $(date +%s) - started )) s with status $status" >&2
if [ "$status" = 124 ]; then
    echo "e2e: the suite ran out of time" >&2
fi
exit "$status"

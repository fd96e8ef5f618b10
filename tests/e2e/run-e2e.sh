#!/usr/bin/env bash
# End-to-end suite: runs the real calcolina binary on a private X server, in a private
# D-Bus session with the accessibility bus, and drives it through AT-SPI and xdotool.
#
# Usage: run-e2e.sh <path-to-calcolina> [unittest arguments, e.g. test_interessi]
# Environment: CALCOLINA_E2E_TIMEOUT (seconds for the whole suite, default 300),
#              CALCOLINA_E2E_KEEP=1 keeps the temporary directory for inspection.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
. "$here/session.sh"

if [ "${1:-}" = "--inner" ]; then
    # Runs inside dbus-run-session: start the accessibility bus, then the tests.
    shift
    start_accessibility_bus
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
begun=$(date +%s)
begin_private_session calcolina-e2e
export CALCOLINA_E2E_APP="$app" CALCOLINA_E2E_DIR="$here"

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

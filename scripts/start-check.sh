#!/usr/bin/env bash
# Starts a built or installed Calcolina on a private Xvfb, waits for its main window, closes it as
# a window manager's close button does and checks that the program ended with status 0.
#
# Usage: scripts/start-check.sh PROGRAM      (CALCOLINA_START_TIMEOUT: seconds to wait, 30)
# Needs Xvfb, xdotool and python3.
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 PROGRAM" >&2; exit 2; }
program=$1
title='^Calcolina$'
start_timeout=${CALCOLINA_START_TIMEOUT:-30}

fail() { echo "start-check: FAILED: $*" >&2; exit 1; }

tmp=$(mktemp -d /tmp/calcolina-start.XXXXXX)
xvfb_pid=
app_pid=
. "$(dirname "$0")/lib/stop-pid.sh"
. "$(dirname "$0")/lib/xvfb.sh"
cleanup() {
  [ -n "$app_pid" ] && stop_pid "$app_pid"
  [ -n "$xvfb_pid" ] && stop_pid "$xvfb_pid"
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

echo "starting $program under Xvfb"
start_xvfb "$tmp" || fail "Xvfb did not start"
mkdir -m 700 "$tmp/runtime"

# No session bus: a private address that does not exist keeps libdbus from auto-launching one.
env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp/runtime" \
  DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/no-bus" \
  "$program" >"$tmp/app.log" 2>&1 &
app_pid=$!

wids=
deadline=$((SECONDS + start_timeout))
while [ $SECONDS -lt $deadline ]; do
  if ! kill -0 "$app_pid" 2>/dev/null; then
    cat "$tmp/app.log" >&2
    wait "$app_pid" && rc=0 || rc=$?
    app_pid=
    fail "calcolina exited (status $rc) before showing its window"
  fi
  wids=$(xdotool search --onlyvisible --name "$title" 2>/dev/null || true)
  [ -n "$wids" ] && break
  sleep 0.2
done
[ -n "$wids" ] || { cat "$tmp/app.log" >&2; fail "no window named Calcolina mapped within ${start_timeout} s"; }
[ "$(wc -l <<<"$wids")" -eq 1 ] || fail "more than one visible window named Calcolina at start-up: $wids"
wid=$wids
echo "main window $wid mapped"
xdotool getwindowgeometry "$wid"

echo "closing the main window"
# WM_DELETE_WINDOW, as a window manager's close button sends it (there is none under bare Xvfb).
python3 - "$wid" <<'EOF' || fail "could not send WM_DELETE_WINDOW"
import ctypes, ctypes.util, sys
c = ctypes
x = c.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
x.XOpenDisplay.restype = c.c_void_p
x.XOpenDisplay.argtypes = [c.c_char_p]
x.XInternAtom.restype = c.c_ulong
x.XInternAtom.argtypes = [c.c_void_p, c.c_char_p, c.c_int]
x.XSendEvent.argtypes = [c.c_void_p, c.c_ulong, c.c_int, c.c_long, c.c_void_p]
x.XFlush.argtypes = [c.c_void_p]
x.XCloseDisplay.argtypes = [c.c_void_p]
class ClientMessage(c.Structure):
    _fields_ = [("type", c.c_int), ("serial", c.c_ulong), ("send_event", c.c_int),
                ("display", c.c_void_p), ("window", c.c_ulong), ("message_type", c.c_ulong),
                ("format", c.c_int), ("data", c.c_long * 5)]
class Event(c.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", c.c_long * 24)]
d = x.XOpenDisplay(None)
if not d:
    sys.exit("cannot open display")
ev = Event()
m = ev.xclient
m.type = 33  # ClientMessage
m.window = int(sys.argv[1])
m.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
m.format = 32
m.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
m.data[1] = 0  # CurrentTime
if not x.XSendEvent(d, m.window, 0, 0, c.byref(ev)):
    sys.exit("XSendEvent failed")
x.XFlush(d)
x.XCloseDisplay(d)
EOF
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then
  cat "$tmp/app.log" >&2
  fail "calcolina still running 10 s after its main window was closed"
fi
wait "$app_pid" && rc=0 || rc=$?
app_pid=
[ "$rc" -eq 0 ] || { cat "$tmp/app.log" >&2; fail "calcolina exited with status $rc after closing"; }
if [ -s "$tmp/app.log" ]; then echo "program output:"; sed 's/^/  /' "$tmp/app.log"; fi
echo "start-check: OK ($program started and closed)"

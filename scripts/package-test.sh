#!/usr/bin/env bash
# Builds the Debian package, installs it, validates the installed desktop entry and AppStream
# metadata, then starts the installed program under Xvfb, waits for its main window, closes it
# and checks that the program ended.
#
# Usage: scripts/package-test.sh [build-dir]     (default: build-pkg in the project folder)
# The build dir is configured here when it is not yet (Release, no tests, prefix /usr).
# Needs root or sudo (apt-get installs the package and any missing tool).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-pkg}
case $build in /*) ;; *) build=$repo/$build ;; esac
app_id=it.studiolegale.Calcolina
title='^Calcolina$'
start_timeout=${CALCOLINA_START_TIMEOUT:-30}

fail() { echo "package-test: FAILED: $*" >&2; exit 1; }
step() { echo; echo "== $*"; }

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
apt_get() { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q "$@"; }

# --- tools --------------------------------------------------------------------------------------
tools=(dpkg-dev desktop-file-utils appstream xvfb xauth xdotool python3)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  step "installing missing tools: ${missing[*]}"
  apt_get update
  apt_get install -y --no-install-recommends "${missing[@]}"
fi

tmp=$(mktemp -d /tmp/calcolina-pkgtest.XXXXXX)
xvfb_pid=
app_pid=
. "$repo/scripts/lib/stop-pid.sh"
. "$repo/scripts/lib/xvfb.sh"
cleanup() {
  [ -n "$app_pid" ] && stop_pid "$app_pid"
  [ -n "$xvfb_pid" ] && stop_pid "$xvfb_pid"
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# --- build and package --------------------------------------------------------------------------
if [ ! -f "$build/CMakeCache.txt" ]; then
  step "configuring $build"
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCALCOLINA_BUILD_TESTS=OFF -DCALCOLINA_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr
fi
step "building in $build"
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-2}" || fail "build failed"
[ -f "$build/CPackConfig.cmake" ] || fail "$build has no CPackConfig.cmake (configured with CALCOLINA_BUILD_UI=OFF?)"

step "cpack -G DEB"
rm -f "$build"/calcolina_*.deb
(cd "$build" && cpack -G DEB) || fail "cpack failed"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
deb=$build/calcolina_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "expected package $deb not found"
dpkg-deb --field "$deb" Package Version Architecture Section Depends
depends=$(dpkg-deb --field "$deb" Depends)
for p in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 \
         qt6-qpa-plugins qt6-wayland qt6-translations-l10n fonts-liberation2; do
  case ", $depends," in *", $p "* | *", $p,"*) ;; *) fail "Depends lacks $p" ;; esac
done

step "checking the package contents"
dpkg-deb -x "$deb" "$tmp/root"
expected=(
  usr/bin/calcolina
  "usr/share/applications/$app_id.desktop"
  "usr/share/metainfo/$app_id.metainfo.xml"
  usr/share/icons/hicolor/scalable/apps/calcolina.svg
)
for s in 16 32 48 64 128 256; do expected+=("usr/share/icons/hicolor/${s}x$s/apps/calcolina.png"); done
for f in "${expected[@]}"; do [ -f "$tmp/root/$f" ] || fail "package lacks /$f"; done
appstreamcli validate-tree --no-net "$tmp/root" || fail "appstreamcli validate-tree found errors"

# --- install and validate the installed files ---------------------------------------------------
step "apt-get install $deb"
apt_get install -y --reinstall "$deb" || fail "apt-get install failed"
for f in "${expected[@]}"; do [ -f "/$f" ] || fail "/$f not installed"; done

step "desktop-file-validate"
out=$(desktop-file-validate "/usr/share/applications/$app_id.desktop" 2>&1) || { echo "$out"; fail "desktop-file-validate"; }
echo "${out:-no messages}"
grep -q 'error:' <<<"$out" && fail "desktop-file-validate reported errors"

step "appstreamcli validate --no-net"
appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"

# --- start the installed program ----------------------------------------------------------------
step "starting /usr/bin/calcolina under Xvfb"
start_xvfb "$tmp" || fail "Xvfb did not start"
mkdir -m 700 "$tmp/runtime"

# No session bus: a private address that does not exist keeps libdbus from auto-launching one.
env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp/runtime" \
  DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/no-bus" \
  /usr/bin/calcolina >"$tmp/app.log" 2>&1 &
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

step "closing the main window"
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

stop_pid "$xvfb_pid"
xvfb_pid=
echo
echo "package-test: OK ($(basename "$deb"))"

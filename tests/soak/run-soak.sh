#!/usr/bin/env bash
# Soak test: the real calcolina under Xvfb and a window manager (openbox), in the private
# session of the end-to-end suite, used at random by tests/soak/soak.py for a given time.
#
# Usage: run-soak.sh <path-to-calcolina> [--minutes N] [--seed S] [--actions N]
#        (the driver's own options: tests/soak/soak.py --help)
# Without --seed a new one is drawn and printed. CALCOLINA_E2E_KEEP=1 keeps the temporary
# directory (the program's output, the prepared and saved files, a screenshot on failure).
set -euo pipefail
here=$(dirname "$(realpath "$0")")
. "$here/../e2e/session.sh"

if [ "${1:-}" = "--inner" ]; then
    shift
    start_accessibility_bus
    status=0
    /usr/bin/python3 -W ignore::DeprecationWarning "$here/soak.py" "$@" || status=$?
    exit "$status"
fi

if [ $# -lt 1 ] || [ "${1#-}" != "$1" ]; then
    echo "usage: $0 <path-to-calcolina> [--minutes N] [--seed S] [soak.py options]" >&2
    exit 2
fi
app=$(realpath "$1")
shift
if [ ! -x "$app" ]; then
    echo "not an executable: $app" >&2
    exit 2
fi
minutes=2
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
    case "${args[$i]}" in
        --minutes) minutes=${args[$((i + 1))]:-2} ;;
        --minutes=*) minutes=${args[$i]#--minutes=} ;;
    esac
done
case " $* " in
    *" --seed "* | *" --seed="*) ;;
    *) args+=(--seed "$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')") ;;
esac

begin_private_session calcolina-soak
export CALCOLINA_E2E_APP="$app"

# The window manager: minimising, restoring, activating and Alt+F4 go through it. Its own
# configuration binds only Alt+F4 and focus on click: the default one starts programs (a web
# browser, a terminal) on keys that the soak types at random.
cat >"$work/openbox-rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <desktops><number>1</number></desktops>
  <keyboard>
    <keybind key="A-F4"><action name="Close"/></keybind>
  </keyboard>
  <mouse>
    <context name="Client">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Middle" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Right" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
  </mouse>
</openbox_config>
XML
openbox --sm-disable --config-file "$work/openbox-rc.xml" >"$work/openbox.log" 2>&1 &
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    cat "$work/openbox.log" >&2
    echo "soak: openbox did not start" >&2
    exit 1
fi

# The driver stops by itself at the end of its time; this limit only ends a driver that is
# stuck in spite of its own time-outs.
limit=$(awk -v m="$minutes" 'BEGIN { printf "%d", m * 60 + 300 }')
status=0
timeout -k 5 "$limit" dbus-run-session -- "$here/run-soak.sh" --inner "${args[@]}" &
wait $! || status=$?
if [ "$status" = 124 ]; then
    echo "soak: the driver itself got stuck and was ended after $limit s" >&2
fi
exit "$status"

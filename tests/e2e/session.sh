# Sourced by the scripts that drive the real program (run-e2e.sh, tests/soak/run-soak.sh): a
# private session for it, with its own X server, home, XDG directories and Italian locale, and
# the accessibility bus inside dbus-run-session.

# begin_private_session PREFIX: makes the run's temporary directory ($work), exports the
# private environment, starts Xvfb (exporting DISPLAY) and sets the clean-up that ends, by
# process id, whatever this run started. CALCOLINA_E2E_KEEP=1 keeps the directory.
begin_private_session() {
    local prefix=$1
    work=$(mktemp -d "${TMPDIR:-/tmp}/$prefix.XXXXXX")
    xvfb_pid=""

    # Every process of this run carries CALCOLINA_E2E_RUN=$work in its environment; at the end
    # whatever is still alive with exactly that marker (the app, the buses, a stuck test) is
    # ended by its process id.
    export CALCOLINA_E2E_RUN="$work"
    trap _end_private_session EXIT
    trap 'exit 130' INT TERM

    # Private home and XDG directories: the app must keep no files of its own, and nothing from
    # the developer's desktop may leak in.
    mkdir -p "$work/home" "$work/config" "$work/data" "$work/cache" "$work/runtime" \
        "$work/files"
    chmod 700 "$work/runtime"
    export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
        XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
    export CALCOLINA_E2E_FILES="$work/files"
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
    . "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"
    start_xvfb "$work" || exit 1

    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_QPA_PLATFORM=xcb \
        NO_AT_BRIDGE=0 PYTHONDONTWRITEBYTECODE=1 PYTHONUNBUFFERED=1
}

_session_leftovers() {
    grep -lzxF "CALCOLINA_E2E_RUN=$work" /proc/[0-9]*/environ 2>/dev/null \
        | sed -n 's|^/proc/\([0-9]*\)/environ$|\1|p' | grep -vxF "$$" || true
}

_end_private_session() {
    local pids
    export -n CALCOLINA_E2E_RUN  # the clean-up's own processes do not carry the marker
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    pids=$(_session_leftovers)
    if [ -n "$pids" ]; then
        kill $pids 2>/dev/null || true
        sleep 0.5
        pids=$(_session_leftovers)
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

# start_accessibility_bus: inside dbus-run-session, starts the accessibility bus and waits
# until it answers; it is ended when the calling script exits.
start_accessibility_bus() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    _atspi_launcher=$!
    trap 'kill "$_atspi_launcher" 2>/dev/null || true' EXIT
    for _ in $(seq 1 100); do
        if dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus \
            org.a11y.Bus.GetAddress >/dev/null 2>&1; then
            break
        fi
        sleep 0.1
    done
}

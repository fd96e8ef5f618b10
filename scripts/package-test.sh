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
trap 'rm -rf "$tmp"' EXIT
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
         qt6-qpa-plugins qt6-wayland qt6-translations-l10n fonts-liberation; do
  # Debian 13 renamed libqt6core6 for the move to a 64-bit time_t (libqt6core6t64).
  case ", $depends," in *", $p "* | *", $p,"* | *", ${p}t64 "* | *", ${p}t64,"*) ;;
    *) fail "Depends lacks $p" ;; esac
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
# The office's own program has no web page. AppStream 1.0 (Debian 13) warns of that and fails on
# warnings; 0.16 (Debian 12) has no such check and refuses to hear of its name.
appstream_options=(--no-net)
appstream_version=$(appstreamcli --version | sed -n 's/^AppStream version: //p')
if dpkg --compare-versions "$appstream_version" ge 1.0; then
  appstream_options+=(--override=url-homepage-missing=info)
fi
appstreamcli validate-tree "${appstream_options[@]}" "$tmp/root" || fail "appstreamcli validate-tree found errors"

# --- install and validate the installed files ---------------------------------------------------
step "apt-get install $deb"
apt_get install -y --reinstall "$deb" || fail "apt-get install failed"
for f in "${expected[@]}"; do [ -f "/$f" ] || fail "/$f not installed"; done

step "desktop-file-validate"
out=$(desktop-file-validate "/usr/share/applications/$app_id.desktop" 2>&1) || { echo "$out"; fail "desktop-file-validate"; }
echo "${out:-no messages}"
grep -q 'error:' <<<"$out" && fail "desktop-file-validate reported errors"

step "appstreamcli validate --no-net"
appstreamcli validate "${appstream_options[@]}" "/usr/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"

# --- start the installed program ----------------------------------------------------------------
step "starting /usr/bin/calcolina under Xvfb"
"$repo/scripts/start-check.sh" /usr/bin/calcolina || fail "the installed program did not start and close"
echo
echo "package-test: OK ($(basename "$deb"))"

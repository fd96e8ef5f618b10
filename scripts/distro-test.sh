#!/usr/bin/env bash
# Checks a Debian release from nothing: makes a minimal root of it with debootstrap (from the
# Debian mirror this machine's apt uses), copies the checkout in (the files git knows, no build
# folders) and runs there the two commands of the README, as a new user would:
# scripts/run.sh (built and started on a private Xvfb, its window waited for and closed) and
# scripts/test.sh. Prints the time and the result of each.
#
# Usage: scripts/distro-test.sh RELEASE [TEST-ARGS]   e.g. bookworm, trixie; TEST-ARGS go to
#                                                     scripts/test.sh (--quick: the test packages
#                                                     are installed first, as the quick run
#                                                     installs none)
# CALCOLINA_DISTRO_ROOT=DIR  makes the root in DIR and keeps it; a root made there before by this
#                            script is used again as it is (packages and builds included), which
#                            is quick but no longer a fresh release. Unset: a temporary root,
#                            removed at the end.
# Needs root (or sudo) for debootstrap, chroot and the mounts; several GB of disk space.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
  # sudo clears the environment: the project's own settings go along.
  mapfile -t settings < <(env | grep '^CALCOLINA_' || true)
  exec sudo -- env "${settings[@]}" "$0" "$@"
fi
[ $# -ge 1 ] || { echo "usage: $0 RELEASE [TEST-ARGS]" >&2; exit 2; }
release=$1
shift
test_args=("$@")
repo=$(cd "$(dirname "$0")/.." && pwd)
marker=etc/calcolina-distro-test

say() { printf '\n### distro-test %s: %s\n' "$release" "$*"; }
fail() { echo "distro-test $release: FAILED: $*" >&2; exit 1; }

# --- the mirror ---------------------------------------------------------------------------------
# The URI of the entry that carries this machine's own release (the main archive, not its
# security or updates suites), from either format of the apt sources; the security archive the
# same way. deb.debian.org when there is none.
host_release=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
apt_uri_for() {
  local suite=$1 files=() f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && files+=("$f")
  done
  [ ${#files[@]} -gt 0 ] || return 0
  awk -v suite="$suite" '
    FNR == 1 { uris = ""; suites = "" }
    FILENAME ~ /\.list$/ && $1 == "deb" {
      i = 2
      if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
      if ($(i + 1) == suite) { print $i; exit }
      next
    }
    FILENAME ~ /\.sources$/ {
      if ($0 ~ /^[ \t]*$/) { uris = ""; suites = ""; next }
      if (tolower($1) == "uris:") uris = $2
      if (tolower($1) == "suites:") suites = " " $0 " "
      if (uris != "" && index(suites, " " suite " ")) { print uris; exit }
    }' "${files[@]}" || true
}
mirror=
security=
if [ -n "$host_release" ]; then
  mirror=$(apt_uri_for "$host_release")
  security=$(apt_uri_for "$host_release-security")
fi
mirror=${mirror:-http://deb.debian.org/debian}
security=${security:-http://deb.debian.org/debian-security}

# --- the root -----------------------------------------------------------------------------------
if [ -n "${CALCOLINA_DISTRO_ROOT:-}" ]; then
  root=$(realpath -m "$CALCOLINA_DISTRO_ROOT")
  keep=1
else
  root=$(mktemp -d "${TMPDIR:-/var/tmp}/calcolina-$release.XXXXXX")
  keep=0
fi
mkdir -p "$root"
# The root's / as on any system: the services and tests that run as other users (the printing
# system's helpers, nobody) must get through it; mktemp makes it 0700.
chmod 755 "$root"

mounted=()
cleanup() {
  local status=$? pids=() pid i
  # Whatever the commands left running in the root (the printing system, a session bus).
  for pid in /proc/[0-9]*; do
    [ "$(readlink "$pid/root" 2>/dev/null)" = "$root" ] && pids+=("${pid#/proc/}")
  done
  if [ ${#pids[@]} -gt 0 ]; then
    kill -TERM "${pids[@]}" 2>/dev/null || true
    sleep 2
    kill -KILL "${pids[@]}" 2>/dev/null || true
    sleep 0.5
  fi
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -R "${mounted[i]}" 2>/dev/null || umount -R -l "${mounted[i]}" || true
  done
  if [ "$keep" -eq 0 ] && [ -d "$root" ]; then
    if findmnt -rn -o TARGET | grep -q "^$root/"; then
      echo "distro-test: $root still has mounts; not removed" >&2
    else
      rm -rf --one-file-system "$root"
    fi
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ -f "$root/$marker" ]; then
  [ "$(cat "$root/$marker")" = "$release" ] || fail "$root holds $(cat "$root/$marker"), not $release"
  say "root $root, made before: used again as it is"
else
  if ! command -v debootstrap >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q debootstrap
  fi
  [ -e "$root" ] && [ -n "$(ls -A "$root")" ] && fail "$root is not empty and was not made by $0"
  say "debootstrap --variant=minbase $release $root $mirror"
  start=$SECONDS
  debootstrap --variant=minbase "$release" "$root" "$mirror" || fail "debootstrap failed"
  cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror $release main
deb $mirror $release-updates main
deb $security $release-security main
EOF
  # Installing a package does not start its service here: there is no init in the root, and
  # the test script starts the printing system itself.
  printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
  chmod 755 "$root/usr/sbin/policy-rc.d"
  echo "$release" >"$root/$marker"
  echo "root made in $((SECONDS - start)) s"
fi
cp -L /etc/resolv.conf "$root/etc/resolv.conf"

mount_in_root() {  # mount_in_root DIR MOUNT-ARGS...
  local dir=$root$1
  shift
  mount "$@" "$dir" || fail "mount $* $dir"
  mounted+=("$dir")
  # Unmounting the root's copy of a tree must not unmount the machine's own.
  case $* in *--rbind*) mount --make-rslave "$dir" || fail "mount --make-rslave $dir" ;; esac
}
mount_in_root /proc -t proc proc
mount_in_root /sys --rbind /sys
mount_in_root /dev --rbind /dev
mount_in_root /tmp -t tmpfs -o mode=1777 tmpfs

# --- the checkout -------------------------------------------------------------------------------
work=/root/calcolina
say "copying the checkout to $work"
stage=$root/tmp/checkout
mkdir -p "$stage" "$root$work"
(cd "$repo" && git -c safe.directory="$repo" ls-files -z | while IFS= read -r -d '' f; do
  [ -e "$f" ] || [ -L "$f" ] && printf '%s\0' "$f"
done | tar --null -T - -cf -) | tar -xf - -C "$stage"
# A root used again keeps its build folders, and the files that did not change keep their times,
# so that its builds redo exactly what changed; the files that did are written anew, dated now.
(cd "$root$work" && find . -path './build*' -prune -o \( -type f -o -type l \) -print0) |
  while IFS= read -r -d '' f; do
    [ -e "$stage/$f" ] || [ -L "$stage/$f" ] || rm -f "$root$work/$f"
  done
(cd "$stage" && find . \( -type f -o -type l \) -print0) | while IFS= read -r -d '' f; do
  cmp -s "$stage/$f" "$root$work/$f" && continue
  mkdir -p "$(dirname "$root$work/$f")"
  rm -f "$root$work/$f"
  cp -P "$stage/$f" "$root$work/$f"
done
rm -rf "$stage"
echo "$(cd "$root$work" && find . -path ./build\* -prune -o -type f -print | wc -l) files"

# A clean environment, as after a login, but for the project's own settings (CALCOLINA_*).
passed=()
while IFS='=' read -r name _; do
  case $name in CALCOLINA_DISTRO_ROOT) ;; CALCOLINA_*) passed+=("$name=${!name}") ;; esac
done < <(env)
in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "${passed[@]}" \
    /bin/bash -c "cd $work && $1"
}

# --- the README's commands ----------------------------------------------------------------------
results=()
status=0
run_step() {
  local name=$1 command=$2 start rc
  say "$name"
  start=$SECONDS
  in_root "$command" && rc=0 || rc=$?
  local took=$((SECONDS - start))
  local line
  line=$(printf '%-24s %s in %dm%02ds' "$name" "$([ $rc -eq 0 ] && echo OK || echo "FAILED ($rc)")" \
    $((took / 60)) $((took % 60)))
  results+=("$line")
  echo "$line"
  [ $rc -eq 0 ] || status=1
  return $rc
}

total=$SECONDS
if run_step "scripts/run.sh" "CALCOLINA_RUN_CHECK=1 scripts/run.sh"; then
  if [ "${test_args[*]:-}" = "--quick" ]; then
    run_step "scripts/deps.sh test" "scripts/deps.sh test" || true
  fi
  [ $status -eq 0 ] && run_step "scripts/test.sh ${test_args[*]:-}" "scripts/test.sh ${test_args[*]:-}" || true
fi

say "results ($(. "$root/etc/os-release" && echo "$PRETTY_NAME"))"
printf '  %s\n' "${results[@]}"
took=$((SECONDS - total))
printf '  %-24s %dm%02ds\n' "total" $((took / 60)) $((took % 60))
exit $status

#!/usr/bin/env bash
# Builds Calcolina and runs every test: the formatting check, unit and widget tests, the same
# under ASan/UBSan, printing on a real (PDF) printer, the fuzz targets, the end-to-end suite, a
# two-minute soak of random use and the package. The builds are the presets of
# CMakePresets.json (build dirs build, build-asan, build-fuzz).
#
# Usage: scripts/test.sh           the full run (.ci/run calls it; installs packages, needs root
#                                  or sudo for the packages, the PDF printer and the package test)
#        scripts/test.sh --quick   the developer's loop: formatting check, the dev build, unit
#                                  and widget tests; no root, no packages, no printer, no fuzzing,
#                                  no end-to-end suite, no soak, no package
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
fuzz_seconds=${CALCOLINA_FUZZ_SECONDS:-20}

case "${1:-}" in
  "") quick=0 ;;
  --quick) quick=1 ;;
  *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac

step() { printf '\n=== %s ===\n' "$*"; }

if [ "$quick" -eq 0 ]; then
  step "Pacchetti"
  scripts/deps.sh test
fi

step "Formattazione"
scripts/check-format.sh

if [ "$quick" -eq 1 ]; then
  step "Build (-Werror)"
  cmake --preset dev
  cmake --build --preset dev -j"$jobs"
  step "Lint (clang-tidy)"
  scripts/lint.sh build
  step "Test"
  # Without the PDF printer the real print job is skipped, with a message; so is the save on a
  # full disk, which needs root to mount its small tmpfs, and the check in LibreOffice where it
  # is not installed.
  unset CALCOLINA_REQUIRE_PRINTER CALCOLINA_REQUIRE_LIBREOFFICE
  export CALCOLINA_REQUIRE_ROOT=0
  ctest --preset dev -j"$jobs"
  step "Verde (--quick: senza ASan, fuzzer, prova da utente, stampante e pacchetto)"
  exit 0
fi

step "Stampante PDF"
scripts/start-cups-pdf.sh
export CALCOLINA_REQUIRE_PRINTER=1
# The save on a full disk mounts a small tmpfs and saves as the user nobody: root is a must here.
export CALCOLINA_REQUIRE_ROOT=1
# The saved files are opened in LibreOffice, which the packages step installs.
export CALCOLINA_REQUIRE_LIBREOFFICE=1

step "Build (-Werror)"
cmake --preset dev
cmake --build --preset dev -j"$jobs"

step "Lint (clang-tidy)"
scripts/lint.sh build

step "Test"
ctest --preset dev -j"$jobs"
# The end-to-end suite runs the real program on its own display, alone.
ctest --preset e2e

step "Prova di durata (2 minuti)"
# A new seed each run, printed: a failure is replayed with the same seed.
soak_seed=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
echo "seme: $soak_seed"
# The driver reads a desktop it does not own: a step it waited for in vain is tried once more
# with the same seed, and the run fails when the soak fails twice (a crash or a hang of the
# program comes back with its seed).
if ! tests/soak/run-soak.sh build/calcolina --minutes 2 --seed "$soak_seed"; then
  echo "prova di durata fallita: di nuovo con lo stesso seme $soak_seed"
  tests/soak/run-soak.sh build/calcolina --minutes 2 --seed "$soak_seed"
fi

step "Build ASan/UBSan"
cmake --preset asan
cmake --build --preset asan -j"$jobs"

step "Test ASan/UBSan"
ctest --preset asan -j"$jobs"

step "Fuzz (${fuzz_seconds} s per target)"
cmake --preset fuzz
cmake --build --preset fuzz -j"$jobs"
for target in build-fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  seeds=fuzz/seeds/${name#fuzz_}
  work=$(mktemp -d)
  [ -d "$seeds" ] && cp -r "$seeds"/. "$work"/
  dict=()
  [ -f "fuzz/${name#fuzz_}.dict" ] && dict=(-dict="fuzz/${name#fuzz_}.dict")
  echo "--- $name"
  log=$(mktemp)
  status=0
  "$target" "${dict[@]}" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$work" >"$log" 2>&1 || status=$?
  grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec)' "$log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    echo "$name found a failure" >&2
    exit 1
  fi
  rm -rf "$work" "$log"
done

step "Pacchetto Debian"
scripts/package-test.sh build

step "Tutto verde"

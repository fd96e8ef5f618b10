#!/usr/bin/env bash
# Builds Calcolina and runs every test: unit and widget tests, the same under ASan/UBSan,
# printing on a real (PDF) printer, the fuzz targets, the end-to-end suite and the package.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
jobs=$(nproc)
fuzz_seconds=${CALCOLINA_FUZZ_SECONDS:-20}

step() { printf '\n=== %s ===\n' "$*"; }

step "Pacchetti"
scripts/deps.sh test

step "Stampante PDF"
scripts/start-cups-pdf.sh
export CALCOLINA_REQUIRE_PRINTER=1

step "Build (-Werror)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DCALCOLINA_WERROR=ON
cmake --build build -j"$jobs"

step "Test"
ctest --test-dir build --output-on-failure -j"$jobs" -LE e2e
# The end-to-end suite runs the real program on its own display, alone.
ctest --test-dir build --output-on-failure -L e2e

step "Build ASan/UBSan"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCALCOLINA_WERROR=ON \
  -DCALCOLINA_SANITIZE=ON -DCALCOLINA_BUILD_BENCH=OFF
cmake --build build-asan -j"$jobs"

step "Test ASan/UBSan"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE e2e
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS

step "Fuzz (${fuzz_seconds} s per target)"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCALCOLINA_FUZZ=ON -DCALCOLINA_BUILD_UI=OFF -DCALCOLINA_BUILD_TESTS=OFF -DCALCOLINA_BUILD_BENCH=OFF
cmake --build build-fuzz -j"$jobs"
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

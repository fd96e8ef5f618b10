#!/usr/bin/env bash
# Builds Calcolina and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCALCOLINA_BUILD_TESTS=OFF -DCALCOLINA_BUILD_BENCH=OFF
cmake --build build-run --target calcolina
exec build-run/calcolina "$@"

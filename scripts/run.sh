#!/usr/bin/env bash
# Builds Calcolina and starts it.
# With CALCOLINA_RUN_CHECK=1 it only checks that the program starts: on a private Xvfb, waiting
# for its window and closing it (scripts/start-check.sh), as on a machine without a desktop.
set -euo pipefail
cd "$(dirname "$0")/.."
check=${CALCOLINA_RUN_CHECK:-0}
scripts/deps.sh run
if [ "$check" = 1 ]; then scripts/deps.sh start-check; fi
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCALCOLINA_BUILD_TESTS=OFF -DCALCOLINA_BUILD_BENCH=OFF
cmake --build build-run --target calcolina
if [ "$check" = 1 ]; then exec scripts/start-check.sh build-run/calcolina; fi
exec build-run/calcolina "$@"

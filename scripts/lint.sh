#!/usr/bin/env bash
# The include directions (scripts/check-includes.py: no include climbs back up), then clang-tidy
# with the project's .clang-tidy on every source file of the program (src/, as the dev
# build compiles it: its compile_commands.json); fails on any finding. The tests and benchmarks
# are left out: with Qt's headers each file takes clang-tidy half a minute, and they doubled the
# run. Usage: scripts/lint.sh [build dir] [path regex, default the program's sources]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=$(nproc)
files=${2:-"^$PWD/src/"}
scripts/check-includes.py
if command -v run-clang-tidy >/dev/null; then
  run-clang-tidy -p "$build" -j"$jobs" -quiet "$files"
else
  python3 -c 'import json, re, sys
for entry in json.load(open(sys.argv[1] + "/compile_commands.json")):
    if re.match(sys.argv[2], entry["file"]): print(entry["file"])' "$build" "$files" |
    sort -u | xargs -P"$jobs" -n1 clang-tidy -p "$build" --quiet
fi
echo "lint: clang-tidy clean"

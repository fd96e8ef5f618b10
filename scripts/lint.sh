#!/usr/bin/env bash
# clang-tidy with the project's .clang-tidy on every source of the dev build (its
# compile_commands.json); fails on any finding. Usage: scripts/lint.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
jobs=$(nproc)
files="^$PWD/(src|tests|bench)/"
if command -v run-clang-tidy >/dev/null; then
  run-clang-tidy -p "$build" -j"$jobs" -quiet "$files" >/dev/null
else
  python3 -c 'import json, re, sys
for entry in json.load(open(sys.argv[1] + "/compile_commands.json")):
    if re.match(sys.argv[2], entry["file"]): print(entry["file"])' "$build" "$files" |
    sort -u | xargs -P"$jobs" -n1 clang-tidy -p "$build" --quiet
fi
echo "lint: clang-tidy clean"

#!/usr/bin/env bash
# Fails, showing the difference, when a C++ file under src/ tests/ bench/ fuzz/ is not formatted
# as the project's .clang-format says. Fix with: clang-format -i FILE
set -euo pipefail
cd "$(dirname "$0")/.."

# The release's own clang-format: 14 on Debian 12, 19 on Debian 13. Both give the same result on
# these files: .clang-format pins the options whose defaults changed in between, and the few
# constructs they lay out differently are written so that both agree.
format=${CLANG_FORMAT:-$(command -v clang-format || true)}
[ -n "$format" ] || { echo "check-format: clang-format not found (package clang-format)" >&2; exit 1; }
echo "check-format: $("$format" --version | sed 's/^.*clang-format version /clang-format /') ($format)"

unformatted=()
while IFS= read -r -d '' file; do
  if ! "$format" --style=file "$file" | diff -u --label "$file" --label "$file (clang-format)" "$file" -; then
    unformatted+=("$file")
  fi
done < <(find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

if [ ${#unformatted[@]} -gt 0 ]; then
  echo "check-format: not formatted: ${unformatted[*]}" >&2
  echo "check-format: run  $format -i ${unformatted[*]}" >&2
  exit 1
fi
echo "check-format: all files formatted"

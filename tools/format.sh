#!/usr/bin/env bash
# Formats every C++ file of the repository by .clang-format, in place; with --check,
# changes nothing and lists the files that differ (exit 1 when any does).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format > /dev/null || { echo "clang-format not found (Debian: clang-format)" >&2; exit 2; }
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  differ=0
  for file in "${files[@]}"; do
    if ! clang-format --style=file "$file" | cmp -s "$file" -; then
      echo "$file"
      differ=1
    fi
  done
  exit "$differ"
fi
clang-format --style=file -i "${files[@]}"

#!/usr/bin/env bash
# Formats every C++ file of the repository by .clang-format, in place; with --check,
# changes nothing and lists the files that differ (exit 1 when any does).
# Releases of clang-format lay out some constructs differently, so the check holds the
# code to the release the style was set with and skips (exit 77) under another.
set -euo pipefail
cd "$(dirname "$0")/.."
style_release=14
command -v clang-format > /dev/null || { echo "clang-format not found (Debian: clang-format)" >&2; exit 77; }
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  release="$(clang-format --version | sed -n 's/.*clang-format version \([0-9]*\).*/\1/p')"
  if [ "$release" != "$style_release" ]; then
    echo "clang-format $release: the style is set with release $style_release; not checked" >&2
    exit 77
  fi
  # One run over every file: each difference is reported as an error at its line.
  if ! report="$(clang-format --style=file --dry-run -Werror "${files[@]}" 2>&1)"; then
    sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/\1/p' <<< "$report" | sort -u
    exit 1
  fi
  exit 0
fi
clang-format --style=file -i "${files[@]}"

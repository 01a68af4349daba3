#!/usr/bin/env bash
# Builds and prints the table of performance figures.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$here/build" -j"$(nproc)" > /dev/null
exec python3 "$here/bench/terminal_bench.py" "$here/build" "$here/lessons"

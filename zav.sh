#!/usr/bin/env bash
# Installs what is missing, builds the programs (not the tests) and starts ZAV, which
# makes the learner's lesson directory from the shipped lessons on first use.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${ZAV_BUILD_DIR:-$here/build}"
"$here/tools/install-deps.sh" run
echo "Building the drill in $build"
# A configured build dir configures itself again when a CMakeLists.txt changes.
[ -f "$build/CMakeCache.txt" ] || cmake -S "$here" -B "$build" > /dev/null
cmake --build "$build" --target programs -j"$(nproc)"
exec "$build/ZAV" "$@"

#!/usr/bin/env bash
# Installs what is missing, builds, fills the learner's lesson directory from the shipped
# lessons (never overwriting a file already there) and starts the drill in it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/tools/install-deps.sh"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build "$here/build" -j"$(nproc)" > /dev/null
lessons="${XDG_DATA_HOME:-$HOME/.local/share}/zav"
mkdir -p "$lessons"
# The learner's rotated units and settings are theirs: copy only what is missing.
cp -n "$here"/lessons/* "$lessons"/ 2>/dev/null || true
cd "$lessons"
exec "$here/build/ZAV"

#!/usr/bin/env bash
# Installs what is missing, builds, fills the learner's lesson directory from the shipped
# lessons (never overwriting a file already there) and starts the drill in it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${ZAV_BUILD_DIR:-$here/build}"
"$here/tools/install-deps.sh"
cmake -S "$here" -B "$build" > /dev/null
cmake --build "$build" -j"$(nproc)" > /dev/null
lessons="${XDG_DATA_HOME:-$HOME/.local/share}/zav"
mkdir -p "$lessons"
# The learner's rotated units and settings are theirs: copy only what is missing.
for file in "$here"/lessons/*; do
  [ -e "$lessons/$(basename "$file")" ] || cp "$file" "$lessons/"
done
cd "$lessons"
exec "$build/ZAV"

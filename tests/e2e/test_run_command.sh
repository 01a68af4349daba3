#!/usr/bin/env bash
# The README's run command: it says that it builds, its first use fills the learner's
# lesson directory from the shipped lessons and starts the drill there; a later use keeps
# what the learner changed.
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/tmux_lib.sh"

dir="$(mktemp -d)"
trap 'tmux_cleanup; rm -rf "$dir"' EXIT
lessons="$dir/data/zav"

run_and_leave() {
  tmux_start "$dir" -- env XDG_DATA_HOME="$dir/data" ZAV_BUILD_DIR="$ZAV_BUILD_DIR" \
    "$ZAV_SOURCE_DIR/zav.sh"
  tmux_wait_text "TALVERINO  SPANISH"
  tmux_type "x"
  tmux_keys Enter
  [ "$(tmux_wait_exit)" = 0 ] || fail "the run command did not end cleanly"
  # Back on the shell's screen: what it did before the drill took the terminal.
  pane_has "Building the drill in $ZAV_BUILD_DIR" || fail "the run command did not say it builds"
  pane_has "Built target" || pane_has "ninja: " || fail "the build's progress was not shown"
}

run_and_leave
for file in "$ZAV_SOURCE_DIR"/lessons/*; do
  cmp -s "$file" "$lessons/$(basename "$file")" || fail "first use did not copy $(basename "$file")"
done

# The learner's own state: a rotated unit, new settings, a file of their own, one removed.
printf 'changed\r\n' > "$lessons/UNIT1.DAT"
printf '4,1,2,33,"S"\r\n' > "$lessons/ZAV.DAT"
printf 'mine\r\n' > "$lessons/UNIT77.DAT"
rm "$lessons/UNIT302.DAT"

run_and_leave
[ "$(cat "$lessons/UNIT1.DAT")" = $'changed\r' ] || fail "a later use overwrote UNIT1.DAT"
[ "$(cat "$lessons/ZAV.DAT")" = $'4,1,2,33,"S"\r' ] || fail "a later use overwrote ZAV.DAT"
[ -f "$lessons/UNIT77.DAT" ] || fail "a later use removed the learner's own unit"
cmp -s "$ZAV_SOURCE_DIR/lessons/UNIT302.DAT" "$lessons/UNIT302.DAT" || fail "a missing unit was not restored"
echo "run command: first use seeds, later use keeps"

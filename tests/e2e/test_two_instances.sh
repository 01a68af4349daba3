#!/usr/bin/env bash
# Two lesson programs in one lesson directory, finishing the same unit at the same
# moment, round after round, and then saving their parameters at the same moment. Each
# must show its score (or reach the main menu) with no error, and the files must always
# be one whole version: the last writer's.
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/tmux_lib.sh"

palimo="$ZAV_BUILD_DIR/PALIMO"
work="$(mktemp -d)"  # the panes' records; the lessons in a directory of their own
lessons="$work/lessons"
mkdir "$lessons"
trap 'tmux_cleanup; rm -rf "$work"' EXIT
rounds=30

for k in $(seq 20); do printf 'English %s\r\nSpanish %s\r\nphon %s\r\n' "$k" "$k" "$k"; done > "$lessons/UNIT5.DAT"
{ sed -n 31,60p "$lessons/UNIT5.DAT"; sed -n 1,30p "$lessons/UNIT5.DAT"; } > "$work/rotated"
printf '7,0,5,33,"E"\r\n' > "$lessons/ZAV.DAT"
cp "$ZAV_SOURCE_DIR/lessons/set1.lst" "$lessons/"

# Two panes of 80x25, one above the other, in one window of 80x51.
tmux_start "$work" -- env -C "$lessons" "$palimo"
first="$(tm display-message -p -t zav '#{pane_id}')"
tm resize-window -t zav -x 80 -y 51
second="$(tm split-window -v -t "$first" -l 25 -c "$work" -P -F '#{pane_id}' env -C "$lessons" "$palimo")"
instances="first second"
# on INSTANCE COMMAND...: the tmux_lib command on that instance's pane.
on() {
  local TMUX_TARGET="${!1}"
  shift
  "$@"
}
# The same keys to both panes in one tmux command: they arrive together.
both_keys() { tm send-keys -t "$first" "$@" \; send-keys -t "$second" "$@"; }

for i in $instances; do
  on "$i" tmux_wait_text "Press ENTER to continue"
  on "$i" tmux_keys Enter
  on "$i" tmux_wait_text "Select by Number"
  on "$i" tmux_open_unit 5
done

at_last_item() { pane_has "English 20" && pane_has "Enter R or S or Press ENTER to Continue"; }
ended() { pane_has "Su marca es" || pane_has "Error type" || pane_has "NOT on this Directory"; }
saved() { pane_has "Select by Number" || pane_has "Error type" || pane_has "Write Protect" || pane_has "NOT on this"; }
enters=()
for n in $(seq 39); do enters+=(Enter); done  # items 1 to 19 unanswered, then item 20's entry

for round in $(seq "$rounds"); do
  for i in $instances; do
    [ "$round" = 1 ] || on "$i" tmux_type R  # the score screen repeats the lesson
    [ "$round" = 1 ] || on "$i" tmux_keys Enter
    on "$i" tmux_keys "${enters[@]}"
  done
  for i in $instances; do
    on "$i" tmux_poll at_last_item || on "$i" fail "round $round: item 20 never came"
  done
  both_keys Enter
  for i in $instances; do
    on "$i" tmux_poll ended || on "$i" fail "round $round: the drill never ended"
    on "$i" pane_has "Su marca es" || on "$i" fail "round $round: no score after the rewrite"
  done
  cmp -s "$lessons/UNIT5.DAT" "$work/rotated" || fail "round $round: the unit file is not whole"
done

# The parameter screens of both, saved together: reward time and music speed differ.
for i in $instances; do
  on "$i" tmux_keys Enter  # the score screen, then the main menu
  on "$i" tmux_wait_text "Select by Number"
done
for round in $(seq "$rounds"); do
  for i in $instances; do
    if [ "$i" = first ]; then speed=40; else speed=41; fi
    on "$i" tmux_type 4
    on "$i" tmux_keys Enter Enter
    on "$i" tmux_type 9
    on "$i" tmux_keys Enter
    on "$i" tmux_type "$speed"
    on "$i" tmux_keys Enter
    on "$i" tmux_wait_text "Program is now in"
  done
  both_keys S Enter
  for i in $instances; do
    on "$i" tmux_poll saved || on "$i" fail "save round $round: the save never ended"
    on "$i" pane_has "Select by Number" || on "$i" fail "save round $round: no main menu"
  done
  case "$(od -An -c "$lessons/ZAV.DAT" | tr -d ' \n')" in
    '7,0,9,40,"S"\r\n' | '7,0,9,41,"S"\r\n') ;;
    *) fail "save round $round: ZAV.DAT is $(od -c "$lessons/ZAV.DAT")" ;;
  esac
done

left="$(cd "$lessons" && ls -A | grep -vxE 'UNIT5\.DAT|ZAV\.DAT|ZAV\.LOG|ANSWERS\.LOG|set1\.lst')"
[ -z "$left" ] || fail "left behind: $left"
echo "two instances end-to-end: ok ($rounds rounds of each)"

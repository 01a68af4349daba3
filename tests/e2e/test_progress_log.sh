#!/usr/bin/env bash
# The progress log on a real terminal: every finished drill appends one line to ZAV.LOG;
# a ZAV.LOG that cannot be written changes nothing of the drill; two programs finishing
# together leave two whole lines; zav-units progress reads the result.
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/tmux_lib.sh"
. "$here/log_faults_lib.sh"

palimo="$ZAV_BUILD_DIR/PALIMO"
units="$ZAV_BUILD_DIR/zav-units"
work="$(mktemp -d)"
cleanup() {
  tmux_cleanup
  [ -z "${socket_b:-}" ] || tmux -L "$socket_b" kill-server 2>/dev/null
  local m
  for m in "$work"/*/ZAV.LOG "$work/full"; do umount "$m" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

unit_file() {  # UNIT LINES_PER_ITEM
  local k
  for k in $(seq 20); do
    printf 'English %s\r\nSpanish %s\r\n' "$k" "$k"
    [ "$2" = 3 ] && printf 'phon %s\r\n' "$k"
  done
}
lesson_dir() {  # DIR: units 5, 6 and 301, the set lists, a reward that does not wait
  mkdir -p "$1"
  unit_file 5 3 > "$1/UNIT5.DAT"
  unit_file 6 3 > "$1/UNIT6.DAT"
  unit_file 301 2 > "$1/UNIT301.DAT"
  cp "$ZAV_SOURCE_DIR/lessons/set1.lst" "$ZAV_SOURCE_DIR/lessons/set2.lst" "$1/"
  printf '7,0,0,33,"E"\r\n' > "$1/ZAV.DAT"
}

pad() { printf '%*s%s' "$(($1 - 1))" "" "$2"; }
continue_prompt="$(pad 38 "Enter R or S or Press ENTER to Continue")"
repeat_prompt="$(pad 16 "Or Enter R to repeat this lesson")"
score_row() { pad 16 "Hay una serenata si hay 15+ correcto.  Su marca es $1"; }

start() {  # DIR [PANE_DIR]: PALIMO in DIR; the pane keeps its records in PANE_DIR
  tmux_start "${2:-$1}" -- env -C "$1" "$palimo"
  tmux_wait_text "Press ENTER to continue"
  tmux_keys Enter
  tmux_wait_text "Select by Number"
}
# From the main menu, a drill of UNIT with the first SCORE items right and the rest
# left empty; the rules screen opened once on the first empty item. Ends on item 20's
# prompt after the empty entry, before the ENTER that finishes the drill. A unit drilled
# before asks its items from 11 on: FIRST says which comes first.
drill_to_last() {  # UNIT SCORE [FIRST]
  local k item
  enter 1
  wait_row 17 "$(pad 23 "To go Directly to Units Press ENTER")"
  tmux_keys Enter
  wait_row 20 "$(pad 30 "Select Unit by Number")"
  enter "$1"
  for k in $(seq 20); do
    item=$(((k + ${3:-1} - 2) % 20 + 1))
    wait_row 11 "English $item"
    if [ "$k" -le "$2" ]; then
      enter "Spanish $item"
      continue
    fi
    tmux_keys Enter
    tmux_wait_text "$continue_prompt"
    if [ "$k" = "$(($2 + 1))" ]; then
      enter R
      tmux_wait_text "PROGRAM RULES"
      tmux_keys Enter
      wait_row 11 "English $item"
      tmux_keys Enter
      tmux_wait_text "$continue_prompt"
    fi
    [ "$k" = 20 ] || tmux_keys Enter
  done
}
drill() {  # UNIT SCORE [FIRST]: the whole drill, then from the score screen to the main menu
  drill_to_last "$@"
  tmux_keys Enter
  wait_row 14 "$repeat_prompt"
  row_is 10 "$(score_row "$2")" || fail "unit $1: score screen"
  score_pane="$(tmux_capture)"
  tmux_keys Enter
  tmux_wait_text "Select by Number"
}

stamp='[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}'
log_is() {  # DIR LINE...: the log holds exactly these lines after the time, each with CR LF
  local log="$1/ZAV.LOG"
  shift
  [ "$(grep -cE "^$stamp [^ ]+ [0-9]+ [0-9]+ .*"$'\r'"\$" "$log")" = $# ] &&
    [ "$(wc -l < "$log")" = $# ] || fail "ZAV.LOG is not $# whole lines: $(cat -A "$log")"
  [ "$(sed -E "s/^$stamp //; s/\r$//" "$log")" = "$(printf '%s\n' "$@")" ] ||
    fail "ZAV.LOG holds: $(cat -A "$log")"
}

# ---- two drills of one unit and one of another: three lines ------------------------
dir="$work/one"
lesson_dir "$dir"
start "$dir"
drill 5 3
reference_pane="$score_pane"
drill 5 0 11
drill 301 2
enter X
tmux_wait_exit > /dev/null
log_is "$dir" "en-es 3 1 5" "en-es 0 1 5" "en-es 2 1 301"
{ unit_file 5 3 | sed -n 31,60p; unit_file 5 3 | sed -n 1,30p; } > "$work/unit5.after"

# ---- progress on the result ------------------------------------------------------
out="$("$units" --dir "$dir" progress)" || fail "progress failed"
grep -qE '^5 +Shopping +2 +0 +3  [0-9-]{10}    ' <<< "$out" || fail "progress, unit 5: $out"
grep -qE '^301 +The verb ser +1 +2 +2  ' <<< "$out" || fail "progress, unit 301: $out"
grep -qx '  never drilled: 6' <<< "$out" || fail "progress, never drilled: $out"
grep -qx '  longest ago:   5 ([0-9-]*), 301 ([0-9-]*)' <<< "$out" || fail "progress, longest ago: $out"
grep -qx 'Total: 3 drills of 2 units, 1 never drilled, 0 unreadable lines skipped' <<< "$out" ||
  fail "progress, total: $out"
grep -q $'\e' <<< "$out" && fail "colour into a pipe"
out="$("$units" --dir "$dir" list)" || fail "list failed"
grep -qE '^ +5  Shopping +three lines +20 +0  [0-9-]{10}  none$' <<< "$out" || fail "list, unit 5: $out"
grep -qE '^ +6  Asking the Way +three lines +20 +-  -  +none$' <<< "$out" || fail "list, unit 6: $out"
printf 'not a line\r\n' >> "$dir/ZAV.LOG"
json="$("$units" --dir "$dir" progress --json)" || fail "progress --json failed"
python3 - "$json" <<'PY' || fail "progress --json: $json"
import json, sys
data = json.loads(sys.argv[1])
units = {u["unit"]: u for u in data["units"]}
assert (units["5"]["drills"], units["5"]["best_score"], units["5"]["last_scores"]) == (2, 3, [3, 0])
assert (units["301"]["drills"], units["301"]["title"]) == (1, "The verb ser")
assert data["never_drilled"] == ["6"] and data["drills"] == 3 and data["skipped_lines"] == 1
PY
# At a terminal it has colour, unless NO_COLOR asks for none.
tmux_start "$dir" -- "$units" progress
tmux_wait_exit > /dev/null
tmux_capture -e | grep -qF $'\e[1m' || fail "no colour at a terminal"
tmux_start "$dir" -- env NO_COLOR=1 "$units" progress
tmux_wait_exit > /dev/null
tmux_wait_text "Total: 3 drills"
tmux_capture -e | grep -qF $'\e[1m' && fail "colour despite NO_COLOR"

# ---- a ZAV.LOG that cannot be written: the same drill, the same screens -----------
# The same keys on a fresh copy of the lessons: the drill's rows are checked at every
# step, the score screen is the first run's, the unit file is rotated, ZAV.LOG unchanged.
same_drill() {  # WHAT
  start "$dir"
  drill 5 3
  [ "$score_pane" = "$reference_pane" ] || fail "$1: the score screen differs"
  enter X
  [ "$(tmux_wait_exit)" = 0 ] || fail "$1: exit code"
  cmp -s "$dir/UNIT5.DAT" "$work/unit5.after" || fail "$1: unit 5 not rotated"
}
dir="$work/directory"
lesson_dir "$dir"
mkdir "$dir/ZAV.LOG"
same_drill "ZAV.LOG a directory"
[ -d "$dir/ZAV.LOG" ] && [ -z "$(ls -A "$dir/ZAV.LOG")" ] || fail "the directory changed"

dir="$work/fifo"
lesson_dir "$dir"
mkfifo "$dir/ZAV.LOG"
same_drill "ZAV.LOG a FIFO"
[ -p "$dir/ZAV.LOG" ] || fail "the FIFO changed"

unwritable_logs ZAV.LOG lesson_dir same_drill

# ---- two programs finishing at once: two whole lines -----------------------------
# Each on a tmux server of its own, both in one lesson directory, both brought to the
# last ENTER of a drill, which is then sent to both at once.
dir="$work/two"
lesson_dir "$dir"
mkdir "$work/pane-a" "$work/pane-b"
socket_a="$TMUX_SOCKET"
socket_b="$TMUX_SOCKET-b"
TMUX_SOCKET="$socket_a" start "$dir" "$work/pane-a"
TMUX_SOCKET="$socket_b"
start "$dir" "$work/pane-b"
drill_to_last 301 4
TMUX_SOCKET="$socket_a"
drill_to_last 5 2
tmux -L "$socket_a" send-keys -t "$TMUX_TARGET" Enter & tmux -L "$socket_b" send-keys -t "$TMUX_TARGET" Enter
wait
wait_row 14 "$repeat_prompt"
TMUX_SOCKET="$socket_b" wait_row 14 "$repeat_prompt"
sort_log() { sed -E "s/^$stamp //" "$dir/ZAV.LOG" | sort; }
[ "$(wc -l < "$dir/ZAV.LOG")" = 2 ] || fail "two programs: $(cat -A "$dir/ZAV.LOG")"
[ "$(sort_log)" = "$(printf 'en-es 2 1 5\r\nen-es 4 1 301\r\n' | sort)" ] ||
  fail "two programs: $(cat -A "$dir/ZAV.LOG")"
out="$("$units" --dir "$dir" progress)"
grep -qx 'Total: 2 drills of 2 units, 1 never drilled, 0 unreadable lines skipped' <<< "$out" ||
  fail "progress after two programs: $out"

echo "progress log end-to-end: ok"

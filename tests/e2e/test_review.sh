#!/usr/bin/env bash
# The answers of a drill on a real terminal: a drill with three wrong answers and a
# second one left with M after five items land in ANSWERS.LOG; zav-units review writes
# the missed items first as unit 19, drilled through the set menu like any unit; progress
# and list follow. Answers are kept when the drill is stopped by Ctrl+C, SIGTERM or
# SIGHUP, stay whole with two drills leaving at once, and a log that cannot be written
# (read-only, full disk) changes nothing of the drill.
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
  for m in "$work"/*/ANSWERS.LOG "$work/full"; do umount "$m" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

unit_file() {  # UNIT LINES_PER_ITEM: items "English UNIT-k" and "Spanish UNIT-k"
  local k
  for k in $(seq 20); do
    printf 'English %s-%s\r\nSpanish %s-%s\r\n' "$1" "$k" "$1" "$k"
    [ "$2" = 3 ] && printf 'phon %s\r\n' "$k"
  done
}
lesson_dir() {  # DIR: units 5 and 301, the set lists, a reward that does not wait
  mkdir -p "$1"
  unit_file 5 3 > "$1/UNIT5.DAT"
  unit_file 301 2 > "$1/UNIT301.DAT"
  cp "$ZAV_SOURCE_DIR/lessons/set1.lst" "$ZAV_SOURCE_DIR/lessons/set2.lst" "$1/"
  printf '7,0,0,33,"E"\r\n' > "$1/ZAV.DAT"
}

pad() { printf '%*s%s' "$(($1 - 1))" "" "$2"; }
continue_prompt="$(pad 38 "Enter R or S or Press ENTER to Continue")"
prompt_row() { row 11 | grep -E '^English [0-9]+-[0-9]+$'; }

start() {  # DIR [PANE_DIR]
  tmux_start "${2:-$1}" -- env -C "$1" "$palimo"
  tmux_wait_text "Press ENTER to continue"
  tmux_keys Enter
  tmux_wait_text "Select by Number"
}
open_unit() {  # UNIT: from the main menu through set 1's titles
  enter 1
  wait_row 17 "$(pad 23 "To go Directly to Units Press ENTER")"
  enter 1
  tmux_wait_text "Select Unit by Number"
  titles="$(tmux_capture)"
  enter "$1"
}
# COUNT items of the drill on the screen, each answered right unless WRONG (a list of
# item numbers, counted from 1) names it; the rules screen opened before the first wrong
# one. Reads each prompt from the screen. Stops at the prompt of the item after them.
answer_items() {  # COUNT WRONG...
  local count="$1" k prompt helped=""
  shift
  for k in $(seq "$count"); do
    tmux_poll prompt_row > /dev/null || fail "item $k: no prompt"
    prompt="$(prompt_row)"
    if [[ " $* " == *" $k "* ]]; then
      if [ -z "$helped" ]; then
        enter R
        tmux_wait_text "PROGRAM RULES"
        tmux_keys Enter
        wait_row 11 "$prompt"
        helped=1
      fi
      tmux_keys Enter
      tmux_wait_text "$continue_prompt"
      tmux_keys Enter
    else
      enter "Spanish ${prompt#English }"
    fi
    [ "$k" = 20 ] || tmux_poll eval '[ "$(prompt_row)" != "$prompt" ]' || fail "item $k: no next item"
  done
}
finish() {  # SCORE: from the score screen to the main menu, the serenade skipped
  tmux_wait_text "Or Enter R to repeat this lesson"
  score_pane="$(tmux_capture)"
  tmux_keys Enter
  if [ "$1" -ge 15 ]; then
    tmux_wait_text "Enter S to Skip the music"
    enter S
  fi
  tmux_wait_text "Select by Number"
}

stamp='[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}'
answers_are() {  # DIR LINE...: the log holds these lines after the time, each with CR LF
  local log="$1/ANSWERS.LOG"
  shift
  [ "$(grep -cE "^$stamp"$'\t'".*"$'\r'"\$" "$log")" = $# ] && [ "$(wc -l < "$log")" = $# ] ||
    fail "ANSWERS.LOG is not $# whole lines: $(cat -A "$log")"
  [ "$(sed -E "s/^$stamp\t//; s/\r$//" "$log")" = "$(printf '%s\n' "$@")" ] ||
    fail "ANSWERS.LOG holds: $(cat -A "$log")"
}
answer() {  # RESULT UNIT ITEM_UNIT K: one line as answers_are takes it
  printf 'en-es\t%s\t%s\tEnglish %s-%s\tSpanish %s-%s' "$1" "$2" "$3" "$4" "$3" "$4"
}
answers_of() {  # UNIT FROM TO WRONG...: the lines of items FROM..TO of UNIT asked in its unit
  local unit="$1" from="$2" to="$3" k
  shift 3
  for k in $(seq "$from" "$to"); do
    if [[ " $* " == *" $k "* ]]; then answer wrong "$unit" "$unit" "$k"; else answer right "$unit" "$unit" "$k"; fi
    echo
  done
}

# ---- a drill with three wrong answers, a second left with M after five ------------
dir="$work/one"
lesson_dir "$dir"
start "$dir"
open_unit 5
answer_items 20 18 19 20
finish 17
open_unit 301
answer_items 5 2 3 4 5
enter M
tmux_wait_text "Select by Number"
mapfile -t expected < <(answers_of 5 1 20 18 19 20; answers_of 301 1 5 2 3 4 5)
answers_are "$dir" "${expected[@]}"
enter X
tmux_wait_exit > /dev/null

# ---- review: the missed first, in the order they were answered -------------------
today="$(date +%F)"
out="$("$units" --dir "$dir" progress)" || fail "progress failed"
grep -qE '^5 +20 +3 +17  English 5-18 \(1\), English 5-19 \(1\), English 5-20 \(1\)$' <<< "$out" ||
  fail "progress before the review: $out"
grep -qx '7 items are due: zav-units review writes them as a unit to drill' <<< "$out" || fail "no suggestion: $out"
out="$("$units" --dir "$dir" review)" || fail "review failed: $out"
grep -qx 'UNIT19.DAT: a review of 20 items, 7 of them due; its title in set1.lst' <<< "$out" || fail "review: $out"
first="$(sed -n '1~3p' "$dir/UNIT19.DAT" | head -7 | tr -d '\r' | tr '\n' ,)"
[ "$first" = "English 5-18,English 5-19,English 5-20,English 301-2,English 301-3,English 301-4,English 301-5," ] ||
  fail "the review's first items: $first"
[ "$(wc -l < "$dir/UNIT19.DAT")" = 60 ] || fail "the review is not three lines per item"
sed -n 3p "$dir/UNIT19.DAT" | grep -qx $'phon 18\r' || fail "unit 5's own phonetic line not kept"
"$units" --dir "$dir" review > /dev/null 2> "$work/err" && fail "a second review without --force"
grep -q 'UNIT19.DAT already exists; add --force' "$work/err" || fail "refusal: $(cat "$work/err")"
"$units" --dir "$dir" list | grep -qE "^ +19  Review of 7 items due, $today +three lines +20 +- +- +yes +none$" ||
  fail "list does not mark the review: $("$units" --dir "$dir" list)"

# ---- the review drilled through the set menu; progress moves its items on ---------
start "$dir"
open_unit 19
grep -qF "19 Review of 7 items due, $today" <<< "$titles" || fail "the title in set 1's menu: $titles"
answer_items 20
finish 20
enter X
tmux_wait_exit > /dev/null
[ "$(wc -l < "$dir/ANSWERS.LOG")" = 45 ] || fail "the review's answers not recorded"
tail -n 20 "$dir/ANSWERS.LOG" | grep -qvE $'\t'"right"$'\t'"19"$'\t' && fail "review answers: $(tail -n 20 "$dir/ANSWERS.LOG")"
"$units" --dir "$dir" progress --json | python3 -c '
import json, sys
data = json.load(sys.stdin)
items = {i["english"]: i for i in data["items"]}
for k in ("5-18", "5-19", "5-20", "301-2"):
    item = items["English " + k]
    assert (item["answers"], item["misses"], item["run"], item["state"]) == (2, 1, 1, "learning"), item
    assert item["due"] > sys.argv[1], item
assert data["answers"]["due"] == 0, data["answers"]
units = {u["unit"]: u for u in data["item_units"]}
assert "19" not in units and units["5"]["due"] == 0 and units["301"]["answered"] == 5, units
' "$today" || fail "progress after the review"
"$units" --dir "$dir" progress | grep -q 'items are due' && fail "still suggesting a review"

# An answer log that cannot be read: progress goes on without the items, review refuses.
mv "$dir/ANSWERS.LOG" "$work/answers" && mkdir "$dir/ANSWERS.LOG"
"$units" --dir "$dir" progress > "$work/out" 2> "$work/err" || fail "progress refused: $(cat "$work/err")"
grep -q 'ANSWERS.LOG: not a regular file; the items left out' "$work/err" || fail "progress: $(cat "$work/err")"
grep -q 'Items answered' "$work/out" && fail "progress shows items it could not read"
"$units" --dir "$dir" review --force > /dev/null 2> "$work/err" && fail "review from an unreadable log"
grep -q 'ANSWERS.LOG: not a regular file; nothing written' "$work/err" || fail "review: $(cat "$work/err")"
rmdir "$dir/ANSWERS.LOG" && mv "$work/answers" "$dir/ANSWERS.LOG"

# ---- stopped by Ctrl+C, SIGTERM, SIGHUP: the answers so far are kept ---------------
for how in C-c TERM HUP; do
  dir="$work/stop-$how"
  lesson_dir "$dir"
  start "$dir"
  open_unit 301
  answer_items 3 2
  if [ "$how" = C-c ]; then tmux_keys C-c; else kill -s "$how" "$(tmux_program_pid)"; fi
  tmux_wait_exit > /dev/null
  mapfile -t expected < <(answers_of 301 1 3 2)
  answers_are "$dir" "${expected[@]}"
done

# ---- two drills leaving at once: both batches whole ------------------------------
dir="$work/two"
lesson_dir "$dir"
mkdir "$work/pane-a" "$work/pane-b"
socket_a="$TMUX_SOCKET"
socket_b="$TMUX_SOCKET-b"
start "$dir" "$work/pane-a"
open_unit 5
answer_items 6 1 3
tmux_type M
TMUX_SOCKET="$socket_b"
start "$dir" "$work/pane-b"
open_unit 301
answer_items 4 4
tmux_type M
tmux -L "$socket_a" send-keys -t "$TMUX_TARGET" Enter & tmux -L "$socket_b" send-keys -t "$TMUX_TARGET" Enter
wait
tmux_wait_text "Select by Number"
TMUX_SOCKET="$socket_a" tmux_wait_text "Select by Number"
[ "$(sed -E "s/^$stamp\t//; s/\r$//" "$dir/ANSWERS.LOG" | sort)" = \
  "$( (answers_of 5 1 6 1 3; answers_of 301 1 4 4) | sort)" ] || fail "two drills: $(cat -A "$dir/ANSWERS.LOG")"
first_unit="$(head -n 1 "$dir/ANSWERS.LOG" | cut -f 4)"
[ "$(head -n "$([ "$first_unit" = 5 ] && echo 6 || echo 4)" "$dir/ANSWERS.LOG" | cut -f 4 | sort -u)" = "$first_unit" ] ||
  fail "two drills: the batches are mixed: $(cat -A "$dir/ANSWERS.LOG")"
TMUX_SOCKET="$socket_a"

# ---- a log that cannot be written: the same screens, the log unchanged -------------
same_drill() {  # WHAT
  start "$dir"
  open_unit 301
  answer_items 20 1 2
  finish 18
  [ "$score_pane" = "$reference_score" ] || fail "$1: the score screen differs"
  [ "$(tmux_capture)" = "$reference_menu" ] || fail "$1: the main menu differs"
  enter X
  [ "$(tmux_wait_exit)" = 0 ] || fail "$1: exit code"
}
dir="$work/reference"
lesson_dir "$dir"
start "$dir"
open_unit 301
answer_items 20 1 2
finish 18
reference_score="$score_pane"
reference_menu="$(tmux_capture)"
enter X
tmux_wait_exit > /dev/null

unwritable_logs ANSWERS.LOG lesson_dir same_drill

echo "review end-to-end: ok"

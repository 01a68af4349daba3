#!/usr/bin/env bash
# The shipped lessons in the real program: each set's titles in the two columns of its
# set menu, and a story unit that comes back in order, its file untouched, drill after drill.
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/tmux_lib.sh"
: "${ZAV_SOURCE_DIR:?ZAV_SOURCE_DIR must name the source directory}"

palimo="$ZAV_BUILD_DIR/PALIMO"
dir="$(mktemp -d)"
trap 'tmux_cleanup; rm -rf "$dir"' EXIT
cp "$ZAV_SOURCE_DIR"/lessons/* "$dir/"
printf '7,0,1,33,"E"\r\n' > "$dir/ZAV.DAT"

utf8_lines() { iconv -f CP437 -t UTF-8 "$1" | tr -d '\r'; }  # FILE: its lines as shown
# A set list's titles, one a line, without the quotes that keep a comma in.
titles_of() { utf8_lines "$1" | sed 's/^"\(.*\)"$/\1/'; }

tmux_start "$dir" -- "$palimo"
tmux_wait_text "Press ENTER to continue"
tmux_keys Enter
tmux_wait_text "Select by Number"

# ---- each set menu: titles 1 to 10 on rows 5 to 14, titles 11 to 15 beside the first five
for set in 1 2 3; do
  mapfile -t titles < <(titles_of "$dir/set$set.lst")
  [ "${#titles[@]}" = 15 ] || fail "set$set.lst holds ${#titles[@]} titles, not 15"
  enter 1
  tmux_wait_text "To go Directly to Units Press ENTER"
  enter "$set"
  tmux_wait_text "Select Unit by Number"
  for r in $(seq 0 9); do
    want="    ${titles[r]}"
    [ "$r" -lt 5 ] && want+="  ${titles[r + 10]}"
    wait_row $((r + 5)) "$want"
  done
  enter M
  tmux_wait_text "Select by Number"
done

# ---- the story: two drills from the main menu, each from the first sentence --------
story=320
mapfile -t lines < <(utf8_lines "$dir/UNIT$story.DAT")
for drill in 1 2; do
  enter 1
  tmux_wait_text "To go Directly to Units Press ENTER"
  tmux_keys Enter
  tmux_wait_text "Select Unit by Number"
  enter "$story"
  for k in $(seq 0 19); do
    wait_row 11 "${lines[2 * k]}"
    tmux_keys Enter                       # no answer: the sentence is shown, then on
    tmux_wait_text "Press ENTER to Continue"
    tmux_keys Enter
  done
  tmux_wait_text "Su marca es 0"
  cmp -s "$dir/UNIT$story.DAT" "$ZAV_SOURCE_DIR/lessons/UNIT$story.DAT" ||
    fail "drill $drill changed the story's file"
  tmux_keys Enter
  tmux_wait_text "Select by Number"
done
enter X
[ "$(tmux_wait_exit)" = 0 ] || fail "the program did not end cleanly"
echo "shipped sets: all good"

#!/usr/bin/env bash
# Lesson files that are no files, or endless, under a memory limit of about 1 GB: a FIFO
# (with an endless writer behind it, or none), /dev/zero, a directory, gigabytes of a
# unit file. Each shows its error at once and the program goes on at its menu. Then
# names that differ only in letter case: the set list and the unit are found, and the
# rewrite replaces the file that was read.
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/tmux_lib.sh"

palimo="$ZAV_BUILD_DIR/PALIMO"
notas2="$ZAV_BUILD_DIR/NOTAS2"
work="$(mktemp -d)"  # the pane's records; the lessons in a directory of their own
lessons="$work/lessons"
mkdir "$lessons"
writers=()  # never let in: each waits to open its FIFO until it is killed
trap 'tmux_cleanup; [ "${#writers[@]}" = 0 ] || kill "${writers[@]}" 2>/dev/null; rm -rf "$work"' EXIT

unit() { for k in $(seq 20); do printf 'English %s\r\nSpanish %s\r\nphon %s\r\n' "$k" "$k" "$k"; done; }
settings=$'7,0,5,33,"E"\r\n'
printf '%s' "$settings" > "$lessons/ZAV.DAT"
cp "$ZAV_SOURCE_DIR/lessons/set1.lst" "$lessons/"

# PROGRAM under the memory limit, in the lesson directory.
start() { tmux_start "$work" -- bash -c 'ulimit -v 1000000 && cd "$1" && exec "$2"' _ "$lessons" "$1"; }
# An endless writer behind a FIFO at NAME: it waits for a reader, then never stops.
endless_fifo() {
  rm -rf "${lessons:?}/$1"
  mkfifo "$lessons/$1"
  yes "$2" > "$lessons/$1" &
  writers+=($!)
}
expect_error() {  # WHAT NUMBER: message C, then ENTER leads to the main menu
  tmux_wait_text "Error type="
  [ "$(row 10)" = "                          Error type=  $2" ] || fail "$1: row 10 is \"$(row 10)\""
  tmux_keys Enter
  tmux_wait_text "Select by Number"
}
end_cleanly() {  # WHAT
  tmux_type x
  tmux_keys Enter
  [ "$(tmux_wait_exit)" = 0 ] || fail "$1: the program did not end cleanly"
  tmux_modes_restored || fail "$1: terminal modes not restored"
}

# ZAV.DAT: a FIFO with an endless writer.
endless_fifo ZAV.DAT "7,0,5,33,"
start "$palimo"
expect_error "ZAV.DAT a FIFO" 75
end_cleanly "ZAV.DAT a FIFO"
rm "$lessons/ZAV.DAT"
printf '%s' "$settings" > "$lessons/ZAV.DAT"

# The set list and the unit file, in one run: each refused, back at the main menu.
unit_cases="fifo-writer fifo-alone zero directory lines-61 endless-line"
make_unit() {
  rm -rf "${lessons:?}/UNIT5.DAT"
  case "$1" in
    fifo-writer) endless_fifo UNIT5.DAT "English" ;;
    fifo-alone) mkfifo "$lessons/UNIT5.DAT" ;;
    zero) ln -s /dev/zero "$lessons/UNIT5.DAT" ;;
    directory) mkdir "$lessons/UNIT5.DAT" ;;
    lines-61) { unit; printf x; } > "$lessons/UNIT5.DAT" && truncate -s 64G "$lessons/UNIT5.DAT" ;;
    endless-line) printf 'a\r\n' > "$lessons/UNIT5.DAT" && truncate -s 64G "$lessons/UNIT5.DAT" ;;
  esac
}
error_of_case() { case "$1" in lines-61 | endless-line) echo 9 ;; *) echo 75 ;; esac; }

start "$palimo"
tmux_wait_text "Press ENTER to continue"
tmux_keys Enter
tmux_wait_text "Select by Number"
mv "$lessons/set1.lst" "$work/set1.lst"
mkfifo "$lessons/set1.lst"
tmux_type 1
tmux_keys Enter
tmux_wait_text "For Unit Titles Enter a Set Number"
tmux_type 1
tmux_keys Enter
expect_error "set list a FIFO" 75
rm "$lessons/set1.lst"
mv "$work/set1.lst" "$lessons/set1.lst"
for c in $unit_cases; do
  make_unit "$c"
  tmux_open_unit 5
  expect_error "unit file $c" "$(error_of_case "$c")"
done
end_cleanly "the unit files"

# GO.DAT a FIFO with an endless writer: the information pages start at page 1.
endless_fifo GO.DAT "7,0,"
start "$notas2"
tmux_wait_text "Press Enter to Continue"
tmux_capture | grep -qF "You are likely to learn a language" || fail "GO.DAT a FIFO: no page 1"
end_cleanly "GO.DAT a FIFO"

# Names in another case: Set1.LST and unit12.dat. The drill ends with the rewrite.
rm -rf "${lessons:?}/UNIT5.DAT"
mv "$lessons/set1.lst" "$lessons/Set1.LST"
unit > "$lessons/unit12.dat"
{ unit | sed -n 31,60p; unit | sed -n 1,30p; } > "$work/rotated"
start "$palimo"
tmux_wait_text "Press ENTER to continue"
tmux_keys Enter
tmux_wait_text "Select by Number"
tmux_type 1
tmux_keys Enter
tmux_wait_text "For Unit Titles Enter a Set Number"
tmux_type 1
tmux_keys Enter
tmux_wait_text "$(sed -n 1p "$lessons/Set1.LST" | tr -d '\r')"
tmux_wait_text "Select Unit by Number"
tmux_type 12
tmux_keys Enter
tmux_wait_text "English 1"
enters=()
for n in $(seq 40); do enters+=(Enter); done
tmux_keys "${enters[@]}"
tmux_wait_text "Su marca es"
cmp -s "$lessons/unit12.dat" "$work/rotated" || fail "unit12.dat was not rotated"
[ ! -e "$lessons/UNIT12.DAT" ] || fail "the rewrite made a second file UNIT12.DAT"
tmux_keys Enter
tmux_wait_text "Select by Number"
end_cleanly "unit12.dat"

echo "file faults end-to-end: ok"

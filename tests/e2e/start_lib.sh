# Helpers of the tests of the start command. Source after tmux_lib.sh.
#
#   open_unit_1 DIR FIRST_LINE -- COMMAND...  runs COMMAND in DIR, passes the title and the
#                                             menus to unit 1, expects FIRST_LINE as its first
#                                             item, leaves with X; fails unless it ends with 0
#   same_files SHIPPED DIR                    every file of SHIPPED is in DIR with its bytes

open_unit_1() {
  local dir="$1" first_line="$2"
  shift 2
  tmux_start "$dir" "$@"
  tmux_wait_text "TALVERINO  SPANISH"
  tmux_keys Enter
  tmux_wait_text "Select by Number"
  tmux_open_unit 1
  tmux_wait_text "$first_line"
  tmux_type x; tmux_keys Enter
  [ "$(tmux_wait_exit)" = 0 ] || fail "the drill did not end cleanly"
}

same_files() {
  local file
  for file in "$1"/*; do
    cmp -s "$file" "$2/$(basename "$file")" || fail "$2 lacks the shipped $(basename "$file")"
  done
}

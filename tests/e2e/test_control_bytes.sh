#!/usr/bin/env bash
# A unit line holding control bytes and escape sequences is drawn as code page 437
# glyphs on a real terminal: the sequences never reach it, so the rest of the screen
# stays exactly as it is with a plain line.
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/tmux_lib.sh"

palimo="$ZAV_BUILD_DIR/PALIMO"
dir="$(mktemp -d)"
trap 'tmux_cleanup; rm -rf "$dir"' EXIT
printf '7,0,5,33,"E"\r\n' > "$dir/ZAV.DAT"

# Clear screen, set title (ended by BEL), reset, shift out, backspace, delete: each byte
# is drawn as its glyph (ESC as an arrow, BEL as a bullet, ...) and the text after it
# as the letters it is.
hostile=$'A\x01B\x07C\x08D\e[2JE\e]0;owned\x07F\ecG\x0eH\x7fI\e[31mJ'
drawn='A☺B•C◘D←[2JE←]0;owned•F←cG♫H⌂I←[31mJ'

unit_with_first_line() {  # unit 301 with its first English line replaced
  { printf '%s\r\n' "$1"; tail -n +2 "$ZAV_SOURCE_DIR/lessons/UNIT301.DAT"; } > "$dir/UNIT301.DAT"
}

# The first item of unit 301, as the pane shows it, with the cursor position.
first_item_screen() {
  tmux_start "$dir" -- "$palimo"
  tmux_wait_text "Press ENTER to continue"
  tmux_keys Enter
  tmux_wait_text "Select by Number"
  tmux_open_unit 301
  tmux_wait_text "Enter Translation"
  tmux_wait_settled
  tmux_capture
  tmux_capture -e | sed 's/^/colours: /'
  tm display-message -p -t "$TMUX_TARGET" 'cursor #{cursor_x},#{cursor_y}'
  tm display-message -p -t "$TMUX_TARGET" 'title #{pane_title}'
  tmux_type x
  tmux_keys Enter
  [ "$(tmux_wait_exit)" = 0 ] || fail "the drill did not end cleanly"
}

unit_with_first_line "plain"
plain="$(first_item_screen)"
unit_with_first_line "$hostile"
shown="$(first_item_screen)"

[ "$(sed -n 11p <<< "$shown")" = "$drawn" ] ||
  fail "row 11 is \"$(sed -n 11p <<< "$shown")\", wanted \"$drawn\""
# Every other row, its colours, the cursor and the pane's title are as with the plain line.
others() { awk '/^colours: / && ++n == 11 { next } NR != 11' <<< "$1"; }
diff <(others "$plain") <(others "$shown") > "$dir/diff" ||
  fail "the control bytes changed the screen beyond their row: $(cat "$dir/diff")"

echo "control bytes end-to-end: ok"

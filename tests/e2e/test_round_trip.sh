#!/usr/bin/env bash
# The two programs taking turns on a real terminal: PALIMO hands the console to NOTAS2,
# whose pages lead back to PALIMO; whichever program ends leaves the terminal as it was.
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/tmux_lib.sh"

dir="$(mktemp -d)"
trap 'tmux_cleanup; rm -rf "$dir"' EXIT
printf '7,0,5,33,"E"\r\n' > "$dir/ZAV.DAT"
printf '7,0\r\n' > "$dir/GO.DAT"

title="TALVERINO  SPANISH"
menu="Select by Number"

ended_cleanly() {  # $1: what ended it
  local code
  code="$(tmux_wait_exit)"
  [ "$code" = 0 ] || fail "$1: exit code $code"
  tmux_modes_restored || fail "$1: terminal modes not restored"
  pane_lacks "$title" || fail "$1: the program's screen is still shown"
}


to_information() {
  tmux_start "$dir" -- "$ZAV_BUILD_DIR/PALIMO"
  tmux_wait_text "$title"
  enter ""
  tmux_wait_text "$menu"
  enter 3
  tmux_wait_text "You are likely to learn a language much faster"
}

# Main menu 3, the five pages one after another, and PALIMO back at its title.
to_information
pane_lacks "$menu" || fail "page 1 did not replace the main menu"
for text in "LATEST CHANGES: Program routing" "THE LESSONS THAT COME WITH" "YOUR OWN UNITS" \
  "HOW THE ANSWERS ARE WRITTEN"; do
  enter ""
  tmux_wait_text "$text"
done
tmux_wait_text "Press ENTER to Continue"
enter ""
tmux_wait_text "$title"
tmux_wait_text "Press ENTER to continue"
enter ""
tmux_wait_text "$menu"
enter x
ended_cleanly "X in PALIMO after the round trip"

# M on a page goes straight back to PALIMO; X there ends NOTAS2 itself.
to_information
enter ""
tmux_wait_text "LATEST CHANGES"
enter m
tmux_wait_text "$title"
tmux_wait_text "Press ENTER to continue"
enter ""
tmux_wait_text "$menu"
enter 3
tmux_wait_text "You are likely to learn"
enter x
ended_cleanly "X in NOTAS2"

# The colour file colours the pages: 2 on 1 is green on blue.
printf '2,1\r\n' > "$dir/GO.DAT"
to_information
tmux_wait_settled
first_row="$(tmux_capture -e | head -n 1)"
case "$first_row" in
  *$'\e[32m'*) ;;
  *) fail "page 1 is not in green" ;;
esac
case "$first_row" in
  *$'\e[44m'*) ;;
  *) fail "page 1 is not on blue" ;;
esac
tmux_keys C-c
ended_cleanly "Ctrl+C in NOTAS2"

echo "round trip: ok"

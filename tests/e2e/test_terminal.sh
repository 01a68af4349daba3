#!/usr/bin/env bash
# The lesson program on a real terminal: what it shows, what typing gives, and that
# every way out leaves the terminal as it found it.
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/tmux_lib.sh"

palimo="$ZAV_BUILD_DIR/PALIMO"
dir="$(mktemp -d)"
trap 'tmux_cleanup; rm -rf "$dir"' EXIT
printf '7,0,5,33,"E"\r\n' > "$dir/ZAV.DAT"

title="TALVERINO  SPANISH"
press="Press ENTER to continue"
notice="Please make the terminal at least 80 x 24"

start() {  # [COLS ROWS]
  tmux_start "$dir" "$@" -- "$palimo"
}

ended_cleanly() {  # $1: what ended it
  local code
  code="$(tmux_wait_exit)"
  [ "$code" = 0 ] || fail "$1: exit code $code"
  tmux_modes_restored || fail "$1: terminal modes not restored"
}

cursor() { tm display-message -p -t "$TMUX_TARGET" '#{cursor_x},#{cursor_y}'; }

# X at the title ends the program and gives the shell its screen back.
start
tmux_wait_text "$title"
tmux_wait_text "$press"
tmux_type x
tmux_keys Enter
ended_cleanly "X"
pane_lacks "$title" || fail "X: the program's screen is still shown"

# Colours by name: DOS 7 on 0 is light grey on real black (not the terminal's default
# background); DOS 1 on 3 is blue on cyan.
start
tmux_wait_text "$press"
escapes="$(tmux_capture -e)"
grep -qF $'\e[40m' <<< "$escapes" || fail "no real black background"
! grep -qF $'\e[49m' <<< "$escapes" || fail "the terminal's default background was used"
tmux_type x
tmux_keys Enter
ended_cleanly "X"
printf '1,3,5,33,"E"\r\n' > "$dir/ZAV.DAT"
start
tmux_wait_text "$press"
escapes="$(tmux_capture -e)"
grep -qF $'\e[34m' <<< "$escapes" && grep -qF $'\e[46m' <<< "$escapes" ||
  fail "colours 1 on 3 are not blue on cyan"
tmux_type x
tmux_keys Enter
ended_cleanly "X"
printf '7,0,5,33,"E"\r\n' > "$dir/ZAV.DAT"

# Typing: UTF-8 and a combining accent become code page 437 and echo; a character
# with no code page 437 form is refused; Backspace takes a character back.
start
tmux_wait_text "$press"
tmux_wait_settled
before="$(cursor)"
tmux_type "áñ"
tmux_type "$(printf 'e\xcc\x81')"
tmux_type "€"
tmux_wait_text "áñé"
tmux_wait_settled
pane_lacks "€" || fail "a character without a code page 437 form was echoed"
after="$(cursor)"
[ "${after#*,}" = "${before#*,}" ] && [ $(( ${after%,*} - ${before%,*} )) = 3 ] ||
  fail "cursor at $after after three characters typed from $before"
tmux_keys BSpace BSpace BSpace
tmux_wait_gone "á"
tmux_type x
tmux_keys Enter
ended_cleanly "X after editing"

# Ctrl+C ends at once; "*Break*" stays visible on the shell's screen.
start
tmux_wait_text "$press"
tmux_keys C-c
ended_cleanly "Ctrl+C"
pane_has "*Break*" || fail "Ctrl+C: *Break* is not on the shell's screen"
pane_lacks "$title" || fail "Ctrl+C: the program's screen is still shown"

# A stop signal ends the program; after a hang-up only the modes come back.
for signal in TERM HUP INT QUIT; do
  start
  tmux_wait_text "$press"
  kill -s "$signal" "$(tmux_program_pid)"
  ended_cleanly "SIG$signal"
  if [ "$signal" != HUP ]; then
    pane_lacks "$title" || fail "SIG$signal: the program's screen is still shown"
  fi
done

# Starting the other program: the modes are the shell's while it starts, and it takes
# over the screen. Here NOTAS2 is a stand-in that notes the modes and starts PALIMO.
bin="$dir/bin"
mkdir -p "$bin"
cp "$palimo" "$bin/PALIMO"
cat > "$bin/NOTAS2" <<'SH'
#!/bin/sh
stty -g > .handover.stty
exec "$(dirname "$0")/PALIMO"
SH
chmod +x "$bin/NOTAS2"
tmux_start "$dir" -- "$bin/PALIMO"
tmux_wait_text "$press"
tmux_keys Enter
tmux_wait_text "Select by Number"
tmux_type 3
tmux_keys Enter
tmux_poll test -s "$dir/.handover.stty" || fail "the other program never started"
cmp -s "$dir/.handover.stty" "$dir/.pane.before" || fail "hand-over: modes not restored"
tmux_wait_text "$press"
tmux_type x
tmux_keys Enter
ended_cleanly "X after a hand-over"
pane_lacks "$title" || fail "X after a hand-over: the program's screen is still shown"

# Ctrl+Z gives the shell its screen; fg brings the program's screen back whole.
tmux_start "$dir" -- env PS1='shell$ ' bash --norc --noprofile -i
tmux_wait_text 'shell$'
tmux_type "'$palimo'"
tmux_keys Enter
tmux_wait_text "$press"
tmux_keys C-z
tmux_wait_text "Stopped"
pane_lacks "$title" || fail "Ctrl+Z: the program's screen is still shown"
tmux_type fg
tmux_keys Enter
tmux_wait_text "$title"
tmux_wait_text "$press"
tmux_type x
tmux_keys Enter
tmux_wait_gone "$title"

# A crash still gives the terminal back, and the crash stays visible to the shell.
start
tmux_wait_text "$press"
kill -s SEGV "$(tmux_program_pid)"
code="$(tmux_wait_exit)"
[ "$code" = $((128 + 11)) ] || fail "SIGSEGV: exit code $code, not the signal's"
tmux_modes_restored || fail "SIGSEGV: terminal modes not restored"
pane_lacks "$title" || fail "SIGSEGV: the program's screen is still shown"

# A 24-row terminal shows rows 1 to 24.
start 80 24
tmux_wait_text "$title"
tmux_wait_text "$press"
tmux_type x
tmux_keys Enter
ended_cleanly "X on 80x24"

# Too small: a notice until the terminal is large enough, then the screen.
start 70 20
tmux_wait_text "$notice"
pane_lacks "$title" || fail "the screen was drawn on a terminal too small for it"
tmux_resize 80 25
tmux_wait_text "$title"
tmux_wait_gone "$notice"
# Shrinking and growing again redraws everything.
tmux_resize 79 25
tmux_wait_text "$notice"
tmux_resize 100 30
tmux_wait_text "$title"
tmux_wait_text "$press"
tmux_type x
tmux_keys Enter
ended_cleanly "X after resizing"

# Keys typed while the notice hides the screen wait for it: X ends the program only
# once the screen is back.
start 70 20
tmux_wait_text "$notice"
tmux_type x
tmux_keys Enter
tmux_wait_settled
! command_ended || fail "keys typed behind the notice were acted on unseen"
tmux_resize 80 25
ended_cleanly "X typed behind the notice"

echo "terminal end-to-end: ok"

#!/usr/bin/env bash
# Stops are obeyed at once in every wait: Ctrl+C and SIGTERM during a long reward delay
# and during a tune at music speed 1; a resize there redraws at once. Terminals that cannot be drawn on are refused in
# one line; without a settings file the text stays readable after a reward.
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/tmux_lib.sh"

palimo="$ZAV_BUILD_DIR/PALIMO"
notas2="$ZAV_BUILD_DIR/NOTAS2"
dir="$(mktemp -d)"
trap 'tmux_cleanup; rm -rf "$dir"' EXIT
# No sound configuration of the machine's user: the tune runs on the silent timeline.
export HOME="$dir"

# Unit 3 (tune 1): item k is eight of the k-th capital, answered by eight small ones.
repeat8() { local l; l="$(printf "\\$(printf '%03o' "$1")")"; printf '%s' "$l$l$l$l$l$l$l$l"; }
english() { repeat8 $((64 + $1)); }
spanish() { repeat8 $((96 + $1)); }
unit_file() {  # fresh each time, for loading rotates it
  local k
  for k in $(seq 20); do printf '%s\r\n%s\r\n' "$(english "$k")" "$(spanish "$k")"; done
}

now_ms() { date +%s%3N; }

to_first_item() {  # ZAV.DAT line, or nothing for none
  unit_file > "$dir/UNIT3.DAT"
  rm -f "$dir/ZAV.DAT"
  [ -n "$1" ] && printf '%s\r\n' "$1" > "$dir/ZAV.DAT"
  tmux_start "$dir" -- "$palimo"
  tmux_wait_text "Press ENTER to continue"
  tmux_keys Enter
  tmux_wait_text "Select by Number"
  tmux_open_unit 3
  tmux_wait_text "$(english 1)"
}

# Flash 100: the reward and the answer display stay 30 s.
in_reward_delay() {
  to_first_item '7,0,100,33,"E"'
  enter "$(spanish 1)"
  tmux_wait_text "ZZZZ"
  tmux_wait_text "$(spanish 1)"
  tmux_wait_settled
}

# 15 right, 5 unanswered: the serenade, tune 1 at music speed 1 (about five minutes).
in_tune() {
  local k
  to_first_item '7,0,0,1,"E"'
  for k in $(seq 20); do
    tmux_wait_text "$(english "$k")"
    if [ "$k" -le 15 ]; then
      enter "$(spanish "$k")"
    else
      tmux_keys Enter
      tmux_wait_text "$(spanish "$k")"
      tmux_keys Enter
    fi
  done
  tmux_wait_text "Su marca es 15"
  tmux_keys Enter
  tmux_wait_text "Skip the music"
  tmux_keys Enter
  tmux_wait_settled
  pane_has "Su marca es 15" && ! command_ended || fail "the tune did not begin"
}

stop_by() {  # C-c, TERM or HUP
  if [ "$1" = C-c ]; then tmux_keys C-c; else kill -s "$1" "$(tmux_program_pid)"; fi
}

# Ended with 0 and the terminal's modes back, within a second (the bench measures it
# closely); "*Break*" on the shell's screen after Ctrl+C only. After a hang-up nothing
# more is written, so the program's screen stays.
ended_at_once() {  # WHAT HOW STARTED_MS
  local code elapsed
  code="$(tmux_wait_exit)"
  elapsed=$(($(now_ms) - $3))
  [ "$code" = 0 ] || fail "$1: exit code $code"
  [ "$elapsed" -lt 1000 ] || fail "$1: ended $elapsed ms after the stop"
  tmux_modes_restored || fail "$1: terminal modes not restored"
  if [ "$2" = C-c ]; then
    pane_has "*Break*" || fail "$1: *Break* is not on the shell's screen"
  else
    pane_lacks "*Break*" || fail "$1: *Break* after a signal"
  fi
  [ "$2" = HUP ] || { pane_lacks "ZZZZ" && pane_lacks "Su marca"; } ||
    fail "$1: the program's screen is still shown"
}

for case in "in_reward_delay C-c" "in_reward_delay TERM" "in_tune C-c" "in_tune TERM" \
            "in_tune HUP"; do
  read -r wait how <<< "$case"
  "$wait"
  started="$(now_ms)"
  stop_by "$how"
  ended_at_once "$how $wait" "$how" "$started"
done

# A resize during the wait shows the notice at once, and the same screen again once the
# terminal is large enough; the wait goes on.
resize_redraws() {  # WHAT
  local before
  before="$(tmux_capture)"
  tmux_resize 70 20
  tmux_wait_text "Please make the terminal at least 80 x 24"
  tmux_resize 80 25
  tmux_wait_gone "Please make the terminal"
  tmux_wait_settled
  [ "$(tmux_capture)" = "$before" ] || fail "$1: the screen was not drawn again whole"
  ! command_ended || fail "$1: the program ended"
}
for wait in in_reward_delay in_tune; do
  "$wait"
  resize_redraws "a resize $wait"
  stop_by C-c
  tmux_wait_exit > /dev/null
done

# The same on a sound device (ALSA's null sink): the device generator's waits end too,
# and answer a resize.
printf 'pcm.!default {\n  type null\n}\n' > "$dir/.asoundrc"
for how in C-c TERM resize; do
  in_tune
  grep -q libasound "/proc/$(tmux_program_pid)/maps" || fail "the tune is not on the device"
  if [ "$how" = resize ]; then
    resize_redraws "a resize in_tune on a device"
    how=C-c
  fi
  started="$(now_ms)"
  stop_by "$how"
  ended_at_once "$how in_tune on a device" "$how" "$started"
done
rm "$dir/.asoundrc"

# Keys typed during a delay other than Ctrl+C wait for the next entry: X typed during
# the 3 s delay after item 1 ends the program at item 2.
to_first_item '7,0,10,33,"E"'
enter "$(spanish 1)"
tmux_wait_text "ZZZZ"
started="$(now_ms)"
enter x
code="$(tmux_wait_exit)"
[ "$code" = 0 ] && [ $(($(now_ms) - started)) -ge 2000 ] ||
  fail "X typed during a delay: exit code $code after $(($(now_ms) - started)) ms"
tmux_modes_restored || fail "X typed during a delay: terminal modes not restored"

# A terminal without cursor addressing, an unknown one, and none named: one line on
# standard error, exit 1, the modes as they were, nothing drawn.
refused() {  # TERM-VALUE PROGRAM MESSAGE
  if [ -n "$1" ]; then tmux_start "$dir" -- env TERM="$1" "$2"
  else tmux_start "$dir" -- env -u TERM "$2"; fi
  local code
  code="$(tmux_wait_exit)"
  [ "$code" = 1 ] || fail "TERM=$1: exit code $code"
  tmux_modes_restored || fail "TERM=$1: terminal modes changed"
  [ "$(tmux_capture | grep -c .)" = 1 ] || fail "TERM=$1: more than one line"
  pane_has "$3" || fail "TERM=$1: not \"$3\""
}
advice="; try TERM=xterm-256color"
refused dumb "$palimo" "PALIMO: terminal type \"dumb\" cannot place the cursor$advice"
refused no-such-terminal "$palimo" "PALIMO: unknown terminal type \"no-such-terminal\"$advice"
refused no-such-terminal "$notas2" "NOTAS2: unknown terminal type \"no-such-terminal\"$advice"
refused "" "$palimo" "PALIMO: TERM is not set$advice"

# No ZAV.DAT: colours 0 on 0 come from no choice of the learner's, so after the reward the
# text stays light grey on black rather than black on black.
to_first_item ""
enter "$(spanish 1)"
tmux_wait_text "$(english 2)"
tmux_wait_settled
escapes="$(tmux_capture -e)"
grep -qF $'\e[37m' <<< "$escapes" && ! grep -qF $'\e[30m' <<< "$escapes" ||
  fail "no ZAV.DAT: not light grey text after the reward"
enter x
tmux_wait_exit > /dev/null

echo "stops end-to-end: ok"

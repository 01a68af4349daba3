# End-to-end helpers: the real programs in a real terminal (tmux on a private server).
# Source this file; it cleans up after itself on exit.
#
#   tmux_start DIR [COLS ROWS] -- COMMAND...  run COMMAND in DIR in a fresh 80x25 pane;
#                                  the pane records "stty -g" before and after it and its
#                                  exit code, then stays open
#   tmux_keys KEY...               send-keys (tmux key names: Enter, C-c, ...)
#   tmux_type TEXT                 send TEXT literally
#   tmux_capture [-e]              the pane's rows (-e: with colour escapes)
#   tmux_wait_text TEXT            until TEXT is on the pane (fails after a bounded wait)
#   tmux_wait_gone TEXT            until TEXT has left the pane
#   tmux_wait_settled              until the pane stops changing
#   tmux_wait_exit                 until COMMAND has ended; prints its exit code
#   tmux_program_pid               the pid of COMMAND
#   tmux_resize COLS ROWS          resize the pane
#   tmux_modes_restored            the terminal modes after COMMAND equal those before
#   tmux_open_unit UNIT            from the main menu through set 1's menu to unit UNIT
#   fail MESSAGE                   prints the message and the pane, exits 1
#   skip REASON                    ends the test as skipped (ctest's exit code 77)
set -u

: "${ZAV_BUILD_DIR:?ZAV_BUILD_DIR must name the build directory}"
TMUX_SOCKET="zav-e2e-$$-$RANDOM"
TMUX_TARGET="zav"
TMUX_WAIT_SECONDS="${TMUX_WAIT_SECONDS:-10}"  # every wait gives up after this long
TMUX_POLL_SECONDS=0.05
TMUX_WORK_DIR=""      # the pane's directory, where it leaves its records

export LANG=C.UTF-8 LC_ALL=C.UTF-8

tm() { tmux -L "$TMUX_SOCKET" -f /dev/null "$@"; }

tmux_cleanup() {
  tm kill-server 2>/dev/null || true
}
trap tmux_cleanup EXIT

skip() {
  echo "SKIP: $*"
  exit 77
}

fail() {
  echo "FAIL: $*" >&2
  if tm has-session -t "$TMUX_TARGET" 2>/dev/null; then
    echo "--- pane ---" >&2
    tm capture-pane -p -t "$TMUX_TARGET" >&2 || true
    echo "------------" >&2
  fi
  exit 1
}

tmux_start() {
  local dir="$1" cols=80 rows=25
  shift
  if [ "$1" != "--" ]; then cols="$1" rows="$2"; shift 2; fi
  [ "$1" = "--" ] || fail "tmux_start: -- must come before the command"
  shift
  tmux_cleanup
  TMUX_WORK_DIR="$dir"
  rm -f "$dir/.pane.before" "$dir/.pane.after" "$dir/.pane.exit"
  local wrapper="$dir/.pane.sh"
  cat > "$wrapper" <<'SH'
stty -g > .pane.before
"$@"
code=$?
stty -g > .pane.after
echo "$code" > .pane.exit
exec sleep 100000
SH
  # A placeholder first, so the options are in force before the program starts.
  # The server killed just before may still be going away: a client that reaches it is
  # told "server exited unexpectedly". Try again, a bounded number of times.
  local attempt
  for attempt in 1 2 3 4 5 6 7 8 9 10; do
    tm new-session -d -s "$TMUX_TARGET" -x "$cols" -y "$rows" -c "$dir" "sleep 100000" \; \
      set-option -g status off \; set-option -g remain-on-exit on \; \
      set-option -g window-size manual 2>/dev/null && break
    [ "$attempt" = 10 ] && fail "tmux would not start"
    sleep "$TMUX_POLL_SECONDS"
  done
  tm resize-window -t "$TMUX_TARGET" -x "$cols" -y "$rows"
  tm respawn-pane -k -t "$TMUX_TARGET" -c "$dir" sh "$wrapper" "$@"
  local size
  size="$(tm display-message -p -t "$TMUX_TARGET" '#{pane_width}x#{pane_height}')"
  [ "$size" = "${cols}x${rows}" ] || fail "pane is $size, wanted ${cols}x${rows}"
}

tmux_keys() { tm send-keys -t "$TMUX_TARGET" "$@"; }
tmux_type() { tm send-keys -t "$TMUX_TARGET" -l "$1"; }

tmux_capture() {
  if [ "${1:-}" = "-e" ]; then
    tm capture-pane -p -e -t "$TMUX_TARGET"
  else
    tm capture-pane -p -t "$TMUX_TARGET"
  fi
}

# Runs the test "$@" on the pane until it holds or the wait runs out.
tmux_poll() {
  local deadline=$((SECONDS + TMUX_WAIT_SECONDS))
  while [ "$SECONDS" -le "$deadline" ]; do
    "$@" && return 0
    sleep "$TMUX_POLL_SECONDS"
  done
  return 1
}

pane_has() { tmux_capture | grep -qF -- "$1"; }
pane_lacks() { ! pane_has "$1"; }

# Row N of the pane as captured (trailing blanks dropped), and waits for a row to read so;
# the expected text's trailing blanks are dropped too.
row() { tmux_capture | sed -n "${1}p"; }
row_is() { [ "$(row "$1")" = "$(sed 's/ *$//' <<< "$2")" ]; }
wait_row() { tmux_poll row_is "$1" "$2" || fail "row $1 is \"$(row "$1")\", not \"$2\""; }
# Types the text, then Enter.
enter() { tmux_type "$1"; tmux_keys Enter; }

tmux_wait_text() { tmux_poll pane_has "$1" || fail "\"$1\" never appeared"; }
tmux_wait_gone() { tmux_poll pane_lacks "$1" || fail "\"$1\" never went away"; }

TMUX_LAST_SCREEN=""
TMUX_SAME_COUNT=0
pane_unchanged() {
  local now
  now="$(tmux_capture -e; tm display-message -p -t "$TMUX_TARGET" '#{cursor_x},#{cursor_y}')"
  if [ "$now" = "$TMUX_LAST_SCREEN" ]; then
    TMUX_SAME_COUNT=$((TMUX_SAME_COUNT + 1))
  else
    TMUX_SAME_COUNT=0
    TMUX_LAST_SCREEN="$now"
  fi
  [ "$TMUX_SAME_COUNT" -ge 4 ]  # the same for 4 polls in a row
}
tmux_wait_settled() {
  TMUX_LAST_SCREEN="" TMUX_SAME_COUNT=0
  tmux_poll pane_unchanged || fail "the pane never settled"
}

command_ended() { [ -s "$TMUX_WORK_DIR/.pane.exit" ]; }
tmux_wait_exit() {
  tmux_poll command_ended || fail "the program never ended"
  cat "$TMUX_WORK_DIR/.pane.exit"
}

# The pane's shell runs COMMAND as its only child; found through /proc, no procps needed.
tmux_program_pid() {
  local shell_pid stat pid comm state ppid rest
  shell_pid="$(tm display-message -p -t "$TMUX_TARGET" '#{pane_pid}')"
  for stat in /proc/[0-9]*/stat; do
    read -r pid comm state ppid rest < "$stat" 2>/dev/null || continue
    if [ "$ppid" = "$shell_pid" ]; then echo "$pid"; return 0; fi
  done
  fail "no program runs in the pane"
}

tmux_open_unit() {
  tmux_type 1
  tmux_keys Enter
  tmux_wait_text "To go Directly to Units Press ENTER"
  tmux_keys Enter
  tmux_wait_text "Select Unit by Number"
  tmux_type "$1"
  tmux_keys Enter
}

tmux_resize() { tm resize-window -t "$TMUX_TARGET" -x "$1" -y "$2"; }

tmux_modes_restored() {
  [ -s "$TMUX_WORK_DIR/.pane.after" ] || return 1
  cmp -s "$TMUX_WORK_DIR/.pane.before" "$TMUX_WORK_DIR/.pane.after"
}

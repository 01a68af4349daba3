#!/usr/bin/env bash
# ZAV.LOG under programs appending at once and killed at random moments: every line in
# it stays whole, none is lost, none is mixed with another.
set -u
: "${ZAV_BUILD_DIR:?ZAV_BUILD_DIR must name the build directory}"
appender="$ZAV_BUILD_DIR/tests/log_appender"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# Long unit texts make lines that now and then cross a block of the disk.
long_a="$(printf 'A%.0s' $(seq 600))"
long_b="$(printf 'B%.0s' $(seq 600))"
stamp='[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}'
whole_lines() {  # every line of the log is one the appenders write, with CR LF
  local bad
  bad="$(grep -cvE "^$stamp en-es ([0-9]|1[0-9]|20) 0 (A{600}|B{600}|C|D)"$'\r'"\$" ZAV.LOG)"
  [ "$bad" = 0 ] || fail "$1: $bad lines not whole"
  [ "$(tail -c 2 ZAV.LOG | od -An -c | tr -d ' ')" = '\r\n' ] || fail "$1: the log does not end with CR LF"
}

# Four at once: every line of each.
for unit in "$long_a" "$long_b" C D; do "$appender" "$unit" 300 & done
wait
[ "$(wc -l < ZAV.LOG)" = 1200 ] || fail "four at once: $(wc -l < ZAV.LOG) lines, not 1200"
whole_lines "four at once"
for unit in "A{600}" "B{600}" C D; do
  [ "$(grep -cE " 0 $unit"$'\r'"\$" ZAV.LOG)" = 300 ] || fail "four at once: not 300 lines of ${unit:0:1}"
done

# Killed at random moments, two at a time: what was written before stays whole, and
# the piece of a line a killed program may leave is gone with the next append.
rm ZAV.LOG
for round in $(seq 20); do
  "$appender" "$long_a" & a=$!
  "$appender" C & c=$!
  sleep "0.0$((RANDOM % 5 + 1))"
  kill -9 "$a" "$c"
  wait "$a" "$c" 2> /dev/null
done
[ -s ZAV.LOG ] || fail "killed: nothing was appended"
"$appender" D 1 || fail "killed: the next append failed"
whole_lines "killed at random moments"

echo "progress appends end-to-end: ok"

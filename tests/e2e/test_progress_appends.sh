#!/usr/bin/env bash
# ZAV.LOG and ANSWERS.LOG under programs appending at once and killed at random moments:
# every line in them stays whole, none is lost, none is mixed with another.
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

# ANSWERS.LOG: a drill's twenty lines in each write, item k's English line k copies
# of the unit text; the same two trials.
answer_lines() {  # WHAT [PER_UNIT]: every line whole; PER_UNIT lines of each unit when given
  python3 - "$@" <<'PY' || fail "$1"
import re, sys
stamp = rb"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d"
data = open("ANSWERS.LOG", "rb").read()
assert data.endswith(b"\r\n"), "the log does not end with CR LF"
counts = {}
for line in data.split(b"\r\n")[:-1]:
    m = re.fullmatch(stamp + rb"\ten-es\t(right|wrong)\t(A{100}|B{100}|C|D)\t([ABCD]+)\t(\d+)", line)
    assert m, "not whole: %r" % line[:80]
    k = int(m.group(4))
    assert m.group(3) == m.group(2) * k and (m.group(1) == b"right") == (k % 2 == 0), "mixed: %r" % line[:80]
    counts[m.group(2)[:1]] = counts.get(m.group(2)[:1], 0) + 1
if len(sys.argv) > 2:
    assert sorted(counts.values()) == [int(sys.argv[2])] * 4, counts
PY
}
long_a="$(printf 'A%.0s' $(seq 100))"
long_b="$(printf 'B%.0s' $(seq 100))"
for unit in "$long_a" "$long_b" C D; do "$appender" --answers "$unit" 100 & done
wait
answer_lines "answers, four at once" 2000
rm ANSWERS.LOG
for round in $(seq 20); do
  "$appender" --answers "$long_a" & a=$!
  "$appender" --answers C & c=$!
  sleep "0.0$((RANDOM % 5 + 1))"
  kill -9 "$a" "$c"
  wait "$a" "$c" 2> /dev/null
done
[ -s ANSWERS.LOG ] || fail "answers killed: nothing was appended"
"$appender" --answers D 1 || fail "answers killed: the next append failed"
answer_lines "answers killed at random moments"

echo "progress appends end-to-end: ok"

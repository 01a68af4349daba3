#!/usr/bin/env bash
# zav-units and the drill share the learner's lesson directory: zav-units run elsewhere
# works where ZAV does; an import made while the unit is drilled stands; imports at once
# into one set list keep every title.
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/tmux_lib.sh"
: "${ZAV_SOURCE_DIR:?ZAV_SOURCE_DIR must name the source directory}"

units="$ZAV_BUILD_DIR/zav-units"
dir="$(mktemp -d)"
trap 'tmux_cleanup; rm -rf "$dir"' EXIT
home="$dir/home"
lessons="$home/.local/share/zav"
downloads="$dir/downloads"
mkdir -p "$home" "$downloads"
learner() { env -u XDG_DATA_HOME HOME="$home" "$@"; }

unit_source() {  # WORD: 20 blocks "WORD k." / "Gato k."
  local k
  for k in $(seq 20); do printf '%s %d.\nGato %d.\n\n' "$1" "$k" "$k"; done
}
unit_source English > "$downloads/mine.txt"
unit_source Other > "$downloads/other.txt"

# ---- from a downloads folder, into the lesson directory ZAV uses -------------------
(cd "$downloads" && learner "$units" import mine.txt 16 --title "My cats") > "$dir/out" 2> "$dir/err" ||
  fail "import from elsewhere: $(cat "$dir/err")"
[ "$(cat "$dir/err")" = "zav-units: in the lesson directory $lessons" ] ||
  fail "import did not name the directory it used: $(cat "$dir/err")"
[ -f "$lessons/UNIT16.DAT" ] && [ -f "$lessons/UNIT1.DAT" ] || fail "the lesson directory lacks UNIT16.DAT or the shipped units"
[ "$(ls "$downloads")" = "$(printf 'mine.txt\nother.txt')" ] || fail "files were written where it ran: $(ls "$downloads")"
grep -q $'^16 My cats\r$' "$lessons/set1.lst" && grep -q $'^1 Greetings' "$lessons/set1.lst" ||
  fail "set1.lst is not the shipped list with the title: $(cat "$lessons/set1.lst")"
(cd "$lessons" && "$units" list) > "$dir/out" 2> "$dir/err" || fail "list in the lesson directory"
[ -s "$dir/err" ] && fail "the current directory was named: $(cat "$dir/err")"


# ZAV from the same folder drills it; the drill is held at its 20th item while unit 16 is
# imported again, and finishes: the import stands.
tmux_start "$downloads" -- env -u XDG_DATA_HOME HOME="$home" "$ZAV_BUILD_DIR/ZAV"
tmux_wait_text "Press ENTER to continue"
tmux_keys Enter
tmux_wait_text "Select by Number"
enter 1
tmux_wait_text "To go Directly to Units Press ENTER"
enter 1
wait_row 10 "    6 Asking the Way  16 My cats"  # the sixteenth title, after the story
tmux_wait_text "Select Unit by Number"
enter 16
for k in $(seq 20); do
  wait_row 11 "English $k."
  [ "$k" = 20 ] && break
  tmux_keys Enter
  tmux_wait_text "Enter R or S or Press ENTER to Continue"
  tmux_keys Enter
done
(cd "$downloads" && learner "$units" import other.txt 16 --force) > /dev/null 2>&1 || fail "import --force during the drill"
cp "$lessons/UNIT16.DAT" "$dir/imported"
tmux_keys Enter
tmux_wait_text "Enter R or S or Press ENTER to Continue"
tmux_keys Enter
tmux_wait_text "Hay una serenata si hay 15+ correcto."
tmux_keys Enter
tmux_wait_text "Select by Number"
enter X
[ "$(tmux_wait_exit)" = 0 ] || fail "the drill did not end cleanly"
cmp -s "$lessons/UNIT16.DAT" "$dir/imported" || fail "the drill wrote its items over the import"
learner "$units" check 16 > "$dir/out" 2> /dev/null || fail "check after the drill: $(cat "$dir/out")"

# ---- progress from / reads the learner's log ----------------------------------------
(cd / && learner "$units" progress) > "$dir/out" 2> "$dir/err" || fail "progress from /: $(cat "$dir/err")"
grep -qE '^16 +My cats +1 +0 +0  ' "$dir/out" || fail "progress from / did not read the log: $(cat "$dir/out")"

# ---- three imports at once into one set list keep every title -----------------------
for round in $(seq 30); do
  cp "$ZAV_SOURCE_DIR/lessons/set1.lst" "$lessons/set1.lst"
  for n in 17 18 19; do
    learner "$units" --dir "$lessons" import "$downloads/mine.txt" "$n" --force --title "Round $n" \
      > /dev/null 2> "$dir/err$n" &
  done
  wait
  for n in 17 18 19; do
    grep -q $'^'"$n Round $n"$'\r$' "$lessons/set1.lst" ||
      fail "round $round lost the title of $n: $(cat "$dir/err$n"; cat "$lessons/set1.lst")"
  done
done

# ---- a title longer than its menu row is refused, the list untouched ----------------
cp "$lessons/set1.lst" "$dir/set1.before"
learner "$units" import "$downloads/mine.txt" 17 --force --title "$(head -c 10000 /dev/zero | tr '\0' x)" \
  > /dev/null 2> "$dir/err" && fail "a 10 kB title was taken"
grep -q 'a row of the set menu shows two titles in 74' "$dir/err" || fail "the 10 kB title: $(cat "$dir/err")"
[ "$(wc -c < "$dir/err")" -lt 300 ] || fail "the refusal echoed the title"
cmp -s "$lessons/set1.lst" "$dir/set1.before" || fail "a refused title changed set1.lst"
echo "zav-units shared: all good"

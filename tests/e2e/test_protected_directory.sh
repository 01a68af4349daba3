#!/usr/bin/env bash
# A lesson directory the learner may not write (a shared classroom folder) holding
# files the learner may write: the rotation rewrite and the parameter save write them in
# place. A hard-linked or symbolically linked unit file, or one the learner may not
# write, is refused with the write-protect message and left as it was. The program runs
# as another user, so this needs root: skipped otherwise.
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/tmux_lib.sh"

[ "$(id -u)" = 0 ] || skip "not root, so the program cannot run as another user"
learner=(setpriv --reuid nobody --regid nogroup --clear-groups)
palimo="$ZAV_BUILD_DIR/PALIMO"
"${learner[@]}" test -x "$palimo" || skip "the other user cannot run $palimo"

work="$(mktemp -d)"  # the pane's records and the files outside the lesson directory
lessons="$work/lessons"
mkdir "$lessons"
chmod 755 "$work" "$lessons"  # the learner may read and enter, not write
trap 'tmux_cleanup; rm -rf "$work"' EXIT

unit() { for k in $(seq 20); do printf 'English %s\r\nSpanish %s\r\nphon %s\r\n' "$k" "$k" "$k"; done; }
unit > "$work/old"
{ sed -n 31,60p "$work/old"; sed -n 1,30p "$work/old"; } > "$work/rotated"
for n in 5 6 8; do cp "$work/old" "$lessons/UNIT$n.DAT"; done
ln "$lessons/UNIT6.DAT" "$lessons/UNIT6-too.DAT"  # a hard link
cp "$work/old" "$work/outside.DAT"
ln -s "$work/outside.DAT" "$lessons/UNIT7.DAT"
printf '7,0,5,33,"E"\r\n' > "$lessons/ZAV.DAT"
cp "$ZAV_SOURCE_DIR/lessons/set1.lst" "$lessons/"
chown nobody "$lessons"/UNIT5.DAT "$lessons"/UNIT6.DAT "$work/outside.DAT" "$lessons/ZAV.DAT"
chmod 644 "$lessons"/* "$work/outside.DAT"  # UNIT8.DAT stays root's: not the learner's to write
inode_before="$(stat -c %i "$lessons/UNIT5.DAT")"

tmux_start "$work" -- "${learner[@]}" env -C "$lessons" "$palimo"
tmux_wait_text "Press ENTER to continue"
tmux_keys Enter
tmux_wait_text "Select by Number"

enters=()
for n in $(seq 40); do enters+=(Enter); done
drill() {  # UNIT: to the end of its last item, unanswered
  tmux_open_unit "$1"
  tmux_wait_text "English 1"
  tmux_keys "${enters[@]}"
}
ended() { pane_has "Su marca es" || pane_has "Write Protect" || pane_has "Error type"; }

drill 5
tmux_poll ended || fail "unit 5: the drill never ended"
pane_has "Su marca es" || fail "unit 5: no score"
cmp -s "$lessons/UNIT5.DAT" "$work/rotated" || fail "unit 5 was not rotated"
[ "$(stat -c %i "$lessons/UNIT5.DAT")" = "$inode_before" ] || fail "unit 5 was not written in place"
tmux_keys Enter
tmux_wait_text "Select by Number"

for n in 6 7 8; do
  drill "$n"
  tmux_poll ended || fail "unit $n: the drill never ended"
  pane_has "Check Disk for Write Protect On." || fail "unit $n: no write-protect message"
  tmux_keys Enter
  tmux_wait_text "Select by Number"
done
for f in "$lessons/UNIT6.DAT" "$lessons/UNIT6-too.DAT" "$work/outside.DAT" "$lessons/UNIT8.DAT"; do
  cmp -s "$f" "$work/old" || fail "$(basename "$f") changed"
done
[ -L "$lessons/UNIT7.DAT" ] || fail "the symbolic link is gone"

# The parameter screens: reward time 9, music speed 40, direction S, saved in place.
tmux_type 4
tmux_keys Enter Enter
tmux_type 9
tmux_keys Enter
tmux_type 40
tmux_keys Enter
tmux_wait_text "Program is now in"
tmux_type S
tmux_keys Enter
tmux_wait_text "Select by Number"
[ "$(od -An -c "$lessons/ZAV.DAT" | tr -d ' \n')" = '7,0,9,40,"S"\r\n' ] ||
  fail "the save wrote $(od -c "$lessons/ZAV.DAT")"

tmux_type x
tmux_keys Enter
[ "$(tmux_wait_exit)" = 0 ] || fail "the program did not end cleanly"
left="$(cd "$lessons" && ls -A | grep -vxE 'UNIT[5678]\.DAT|UNIT6-too\.DAT|ZAV\.DAT|set1\.lst')"
[ -z "$left" ] || fail "left behind: $left"
echo "protected directory end-to-end: ok"

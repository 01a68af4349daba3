#!/usr/bin/env bash
# Real disk faults on a small tmpfs: a full disk and a read-only disk while the drill
# rewrites its unit file and while the parameter screens save ZAV.DAT, and kill -9 at
# random moments of a rewrite. Each fault must show its message and leave the old file
# whole, with no temporary file beside it. Mounting needs root: skipped otherwise.
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/tmux_lib.sh"

[ "$(id -u)" = 0 ] || skip "not root, so no tmpfs can be mounted for the disk faults"

palimo="$ZAV_BUILD_DIR/PALIMO"
rewriter="$ZAV_BUILD_DIR/tests/unit_rewriter"
lessons="$ZAV_SOURCE_DIR/lessons"
work="$(mktemp -d)"  # the pane's records and the reference files stay on the ordinary disk
disk="$work/disk"
mkdir "$disk"
cleanup() {
  tmux_cleanup
  umount "$disk" 2>/dev/null || umount -l "$disk" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
mount -t tmpfs -o size=256k,mode=0755 zav-faults "$disk" 2>/dev/null ||
  skip "mount of a tmpfs refused (no CAP_SYS_ADMIN?)"

settings=$'7,0,5,33,"E"\r'  # as read back by $(<file): the final LF is dropped
cp "$lessons/UNIT5.DAT" "$work/old"
{ sed -n 31,60p "$work/old"; sed -n 1,30p "$work/old"; } > "$work/rotated"

fresh_disk() {  # writable, holding the lesson files and nothing else
  mount -o remount,rw "$disk"
  find "$disk" -mindepth 1 -delete
  cp "$work/old" "$disk/UNIT5.DAT"
  cp "$lessons/set1.lst" "$disk/"
  printf '%s\n' "$settings" > "$disk/ZAV.DAT"
}
fill_disk() {
  dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null
  if printf x 2>/dev/null > "$disk/probe"; then fail "the disk is not full"; fi
  rm -f "$disk/probe"
}
read_only() { mount -o remount,ro "$disk" || fail "remount read-only refused"; }

# Only the files we put there and the drill's log: no temporary file left by a failed or
# killed rewrite.
only_our_files() {  # $1: what happened
  local left
  left="$(cd "$disk" && ls -A | grep -vxE 'UNIT5\.DAT|ZAV\.DAT|ZAV\.LOG|ANSWERS\.LOG|set1\.lst|filler')"
  [ -z "$left" ] || fail "$1: left behind on the disk: $left"
}

start_palimo() { tmux_start "$work" -- env -C "$disk" "$palimo"; }

to_main_menu() {
  tmux_wait_text "Press ENTER to continue"
  tmux_keys Enter
  tmux_wait_text "Select by Number"
}

# Unit 5 to its last item without answers; $1 runs before the last ENTER (the fault).
drill_unit_5() {
  to_main_menu
  tmux_open_unit 5
  local item
  for item in $(seq 20); do
    tmux_wait_text "Enter Translation"
    tmux_keys Enter
    tmux_wait_text "Enter R or S or Press ENTER to Continue"
    [ "$item" = 20 ] && "$1"
    tmux_keys Enter
    tmux_wait_gone "Enter R or S or Press ENTER to Continue"
  done
}

# Main menu 4: white on black, reward time 9, music speed 40, direction S, then the save;
# $1 runs before the last entry (the fault).
parameter_screens() {
  to_main_menu
  tmux_type 4
  tmux_keys Enter
  tmux_wait_text "COLOR OPTIONS FOR PRINT"
  tmux_keys Enter
  tmux_wait_text "The Present Control Number is"
  tmux_type 9
  tmux_keys Enter
  tmux_wait_text "The Music Speed Control Number is now"
  tmux_type 40
  tmux_keys Enter
  tmux_wait_text "Program is now in"
  "$1"
  tmux_type S
  tmux_keys Enter
}

blanks26="                          "
full_message="${blanks26}Error type=  61"
protect_message="${blanks26}Check Disk for Write Protect On.  Press ENTER to Conti"

expect_message() {  # $1: what happened, $2: the message row 10 begins with
  tmux_wait_text "${2#"$blanks26"}"
  tmux_wait_settled
  [[ "$(row 10)" == "$2"* ]] || fail "$1: row 10 is \"$(row 10)\""
  if [[ "$2" == *Protect* ]]; then
    [[ "$(row 11)" == nue* ]] || fail "$1: the message does not go on at row 11"
  fi
}

back_to_menu_and_end() {  # $1: what happened
  tmux_keys Enter
  tmux_wait_text "Select by Number"
  tmux_type x
  tmux_keys Enter
  [ "$(tmux_wait_exit)" = 0 ] || fail "$1: the program did not end cleanly"
}

nothing() { :; }

# The rotation rewrite: first as it should go, then on a full and on a read-only disk.
fresh_disk
start_palimo
drill_unit_5 nothing
tmux_wait_text "Su marca es"
cmp -s "$disk/UNIT5.DAT" "$work/rotated" || fail "the completed drill did not rotate the unit"
only_our_files "a completed drill"

for fault in fill_disk read_only; do
  fresh_disk
  start_palimo
  drill_unit_5 "$fault"
  if [ "$fault" = fill_disk ]; then
    expect_message "rotation on a full disk" "$full_message"
  else
    expect_message "rotation on a read-only disk" "$protect_message"
  fi
  cmp -s "$disk/UNIT5.DAT" "$work/old" || fail "$fault: the unit file changed"
  only_our_files "rotation after $fault"
  back_to_menu_and_end "rotation after $fault"
done

# save_settings through the parameter screens, the same three ways.
fresh_disk
start_palimo
parameter_screens nothing
tmux_wait_text "Select by Number"
[ "$(< "$disk/ZAV.DAT")" = $'7,0,9,40,"S"\r' ] || fail "the parameter screens saved $(od -c "$disk/ZAV.DAT")"
only_our_files "a save"

for fault in fill_disk read_only; do
  fresh_disk
  start_palimo
  parameter_screens "$fault"
  if [ "$fault" = fill_disk ]; then
    expect_message "save on a full disk" "$full_message"
  else
    expect_message "save on a read-only disk" "$protect_message"
  fi
  [ "$(< "$disk/ZAV.DAT")" = "$settings" ] || fail "$fault: ZAV.DAT changed"
  only_our_files "save after $fault"
  back_to_menu_and_end "save after $fault"
done
tmux_cleanup

# kill -9 at random moments of a rewrite: the unit file is always one of its two forms,
# whole. A kill between naming the temporary file and renaming it over the unit leaves
# it behind; it must then be whole, and the next rewrite (or read) removes it.
fresh_disk
kills=300 leftovers=0
for kill in $(seq "$kills"); do
  rm -f "$work/ready"
  (cd "$disk" && exec "$rewriter" 5) > "$work/ready" &
  pid=$!
  until [ -s "$work/ready" ]; do
    kill -0 "$pid" 2>/dev/null || fail "the rewriter failed: $(cat "$work/ready")"
  done
  sleep "0.00$((RANDOM % 10))"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null
  cmp -s "$disk/UNIT5.DAT" "$work/old" || cmp -s "$disk/UNIT5.DAT" "$work/rotated" ||
    fail "kill $kill left a unit file that is neither the old nor the new one"
  for temporary in "$disk"/.UNIT5.DAT.*.new; do
    [ -e "$temporary" ] || continue
    leftovers=$((leftovers + 1))
    cmp -s "$temporary" "$work/old" || cmp -s "$temporary" "$work/rotated" ||
      fail "kill $kill left a partial temporary file"
  done
  left="$(cd "$disk" && ls -A | grep -vxE 'UNIT5\.DAT|ZAV\.DAT|set1\.lst|\.UNIT5\.DAT\.[0-9]+-[0-9a-f]{8}\.new')"
  [ -z "$left" ] || fail "kill $kill left behind: $left"
done
(cd "$disk" && "$rewriter" 5 1 > /dev/null) || fail "the rewrite after the kills failed"
only_our_files "a rewrite after the kills"
echo "kill -9: $leftovers of $kills kills left the named temporary file; the next rewrite removed it"

echo "disk faults end-to-end: ok"

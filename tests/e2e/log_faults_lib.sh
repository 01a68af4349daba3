# A drill's log that cannot be written: read-only, and on a full disk. Source this file.
#
#   unwritable_logs LOG MAKE_DIR DRILL   in a fresh lesson directory $work/read-only (made by
#                                        MAKE_DIR DIR), LOG read-only, then in
#                                        $work/full-disk LOG on a full disk: each bound
#                                        over the name, DRILL WHAT run with $dir set, and
#                                        the log must be unchanged after it. Needs root
#                                        (as root a file's mode would not stop the
#                                        write); says so and skips both when it may not
#                                        bind. The caller's cleanup unmounts $work/*/LOG
#                                        and $work/full.

unwritable_logs() {
  local log="$1" make_dir="$2" drill="$3"
  bind_log() {  # FILE [ro]
    touch "$dir/$log"
    mount --bind "$1" "$dir/$log" 2>/dev/null || return 1
    [ "${2:-}" != ro ] || mount -o remount,bind,ro "$dir/$log" || fail "remount read-only refused"
  }
  dir="$work/read-only"
  "$make_dir" "$dir"
  printf 'earlier\r\n' > "$work/earlier"
  if ! bind_log "$work/earlier" ro; then
    echo "note: not allowed to bind mounts; the read-only and full-disk logs are left out"
    return 0
  fi
  "$drill" "a read-only $log"
  [ "$(cat "$work/earlier")" = $'earlier\r' ] || fail "the read-only $log changed"
  umount "$dir/$log"

  dir="$work/full-disk"
  "$make_dir" "$dir"
  mkdir "$work/full"
  mount -t tmpfs -o size=64k tmpfs-log "$work/full" || fail "no tmpfs for the full disk"
  # A whole page already, so the next line needs one more.
  { head -c 4094 /dev/zero | tr '\0' x; printf '\r\n'; } > "$work/full/log"
  cp "$work/full/log" "$work/full-log.before"
  dd if=/dev/zero of="$work/full/filler" bs=4k 2>/dev/null
  bind_log "$work/full/log" || fail "bind refused"
  "$drill" "$log on a full disk"
  cmp -s "$work/full/log" "$work/full-log.before" || fail "the full disk's $log changed"
  umount "$dir/$log"
}

#!/usr/bin/env bash
# The start command ZAV from any directory: a directory of the program's files is used as
# it is; anywhere else the learner's lesson directory is made from the shipped lessons and
# used. And --help, --version and refused arguments of every program.
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/tmux_lib.sh"
. "$here/start_lib.sh"

dir="$(mktemp -d)"
trap 'tmux_cleanup; rm -rf "$dir"' EXIT
shipped="$ZAV_SOURCE_DIR/lessons"
first_line="$(head -1 "$shipped/UNIT1.DAT" | tr -d '\r')"
unit_1_beginning() {  # TEXT: the shipped unit 1 with its first English line changed
  { printf '%s\r\n' "$1"; tail -n +2 "$shipped/UNIT1.DAT"; }
}

# ---- the command line, with no terminal ----------------------------------------------
for program in ZAV PALIMO NOTAS2; do
  for option in --help --version; do
    "$ZAV_BUILD_DIR/$program" "$option" > "$dir/out" 2> "$dir/err" < /dev/null
    code=$?
    [ "$code" = 0 ] || fail "$program $option: exit code $code"
    [ -s "$dir/err" ] && fail "$program $option wrote to standard error: $(cat "$dir/err")"
    grep -q "$program" "$dir/out" || fail "$program $option: $(cat "$dir/out")"
  done
  grep -q '^Usage: ' "$dir/out" && fail "$program --version printed the usage"
  for refused in --bogus lesson; do
    "$ZAV_BUILD_DIR/$program" "$refused" > "$dir/out" 2> "$dir/err" < /dev/null
    code=$?
    [ "$code" = 2 ] || fail "$program $refused: exit code $code, wanted 2"
    [ -s "$dir/out" ] && fail "$program $refused wrote to standard output"
    grep -q "^Usage: $program " "$dir/err" || fail "$program $refused: no usage: $(cat "$dir/err")"
  done
done

# ---- a lesson directory that cannot be made, or no shipped lessons: one line, status 1
mkdir "$dir/bare"
cp "$ZAV_BUILD_DIR/ZAV" "$ZAV_BUILD_DIR/PALIMO" "$dir/bare/"  # programs without lessons
: > "$dir/a-file"
while read -r program data expected; do
  (cd "$dir" && env XDG_DATA_HOME="$dir/$data" "$program" > "$dir/out" 2> "$dir/err" < /dev/null)
  code=$?
  [ "$code" = 1 ] || fail "$program with $data: exit code $code, wanted 1"
  [ "$(cat "$dir/err")" = "ZAV: cannot ${expected//DIR/$dir}" ] || fail "$program with $data: $(cat "$dir/err")"
done <<TABLE
$ZAV_BUILD_DIR/ZAV a-file create DIR/a-file: Not a directory
$dir/bare/ZAV data0 find the shipped lessons beside DIR/bare: No such file or directory
TABLE
[ ! -e "$dir/data0" ] || fail "a lesson directory was made without lessons to put in it"

# ---- an empty directory and a fresh HOME: the lesson directory is made and used -----
mkdir "$dir/home" "$dir/empty"
open_unit_1 "$dir/empty" "$first_line" -- env -u XDG_DATA_HOME HOME="$dir/home" "$ZAV_BUILD_DIR/ZAV"
same_files "$shipped" "$dir/home/.local/share/zav"
[ -z "$(ls "$dir/empty")" ] || fail "ZAV left files in the directory it was started in"

# ---- XDG_DATA_HOME names the place; the learner's files there are kept and used ------
mkdir -p "$dir/data/zav" "$dir/elsewhere"
unit_1_beginning "Kept by the learner." > "$dir/data/zav/UNIT1.DAT"
open_unit_1 "$dir/elsewhere" "Kept by the learner." -- \
  env XDG_DATA_HOME="$dir/data" HOME="$dir/home2" "$ZAV_BUILD_DIR/ZAV"
unit_1_beginning "Kept by the learner." | cmp -s - "$dir/data/zav/UNIT1.DAT" ||
  fail "the learner's unit 1 was overwritten"
[ ! -e "$dir/home2/.local" ] || fail "HOME was used although XDG_DATA_HOME was set"
cmp -s "$shipped/UNIT302.DAT" "$dir/data/zav/UNIT302.DAT" || fail "the rest was not filled in"

# ---- a directory holding ZAV.DAT is used as it is -----------------------------------
mkdir "$dir/own"
cp "$shipped/ZAV.DAT" "$shipped/set1.lst" "$dir/own/"
unit_1_beginning "My own unit." > "$dir/own/UNIT1.DAT"
open_unit_1 "$dir/own" "My own unit." -- env XDG_DATA_HOME="$dir/data3" "$ZAV_BUILD_DIR/ZAV"
[ ! -e "$dir/data3" ] || fail "a lesson directory was made although this one holds ZAV.DAT"
[ "$(ls "$dir/own" | tr '\n' ' ')" = "UNIT1.DAT ZAV.DAT set1.lst " ] || fail "files were added to $dir/own"

echo "start command: options, the lesson directory made and used, a directory of lessons kept"

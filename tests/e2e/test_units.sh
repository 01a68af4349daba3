#!/usr/bin/env bash
# zav-units on real files: a unit of the learner's own imported from a UTF-8 file with a
# byte-order mark and LF line ends, checked, listed, drilled in the real program with its
# title in the set menu; every shipped unit exported and imported back byte for byte;
# the refusals and the exit statuses.
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/tmux_lib.sh"
: "${ZAV_SOURCE_DIR:?ZAV_SOURCE_DIR must name the source directory}"

units="$ZAV_BUILD_DIR/zav-units"
palimo="$ZAV_BUILD_DIR/PALIMO"
dir="$(mktemp -d)"
trap 'tmux_cleanup; rm -rf "$dir"' EXIT
# A verb run without --dir outside a lesson directory works in the learner's: this one.
export HOME="$dir/home"
unset XDG_DATA_HOME
cp "$ZAV_SOURCE_DIR"/lessons/* "$dir/"
work="$dir/work"
mkdir "$work"

expect_exit() {  # STATUS WHAT COMMAND...: runs COMMAND, output in $work/out and $work/err
  local want="$1" what="$2" got
  shift 2
  "$@" > "$work/out" 2> "$work/err"
  got=$?
  [ "$got" = "$want" ] || fail "$what: exit status $got, not $want; $(cat "$work/err")"
}
has() { grep -qF -- "$2" "$work/$1" || fail "$3: no \"$2\" in: $(cat "$work/$1")"; }

# ---- the learner's file: blocks, UTF-8 with a byte-order mark, LF ------------------
english=("Good day." "The boy." "How are you?" "Thank you." "See you.")
spanish=("Buenos días." "El niño." "¿Cómo está usted?" "Gracias." "Hasta luego.")
{
  printf '\xEF\xBB\xBF# my unit\n\n'
  for k in $(seq 0 19); do
    if [ "$k" -lt 5 ]; then
      printf '%s\n%s\n\n' "${english[k]}" "${spanish[k]}"
    else
      printf 'Cat %d.\nGato %d.\n\n' "$k" "$k"
    fi
  done
} > "$work/mine.txt"

expect_exit 0 "import" "$units" --dir "$dir" import "$work/mine.txt" 16 --title "Colours and Shapes"
has out "UNIT16.DAT: 20 items from blocks between blank lines" "import"
printf 'Good day.\r\nBuenos d\xA1as.\r\nBwA-nOs dE-ahs\r\n' > "$work/first-item"
cmp -s <(head -c "$(wc -c < "$work/first-item")" "$dir/UNIT16.DAT") "$work/first-item" ||
  fail "UNIT16.DAT does not begin with its first item in code page 437 with CR LF"
[ "$(tail -c 2 "$dir/set1.lst" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "set1.lst: no CR LF"
grep -q $'^16 Colours and Shapes\r$' "$dir/set1.lst" || fail "set1.lst: no title line"

expect_exit 0 "check 16" "$units" --dir "$dir" check 16
has out "UNIT16.DAT: clean: 20 items of three lines" "check 16"
expect_exit 0 "check" "$units" --dir "$dir" check
has out "46 units: 46 clean, 0 with problems" "check"
expect_exit 0 "list" "$units" --dir "$dir" list
grep -qE '^ +16  Colours and Shapes +three lines +20  none$' "$work/out" || fail "list: $(cat "$work/out")"

# ---- refusals write nothing --------------------------------------------------------
cp "$dir/UNIT16.DAT" "$work/unit16.before"
cp "$dir/set1.lst" "$work/set1.before"
expect_exit 1 "import over a unit" "$units" --dir "$dir" import "$work/mine.txt" 16 --title Other
has err "UNIT16.DAT already exists; add --force" "import over a unit"
sed 's/Thank you\./It’s yours./' "$work/mine.txt" > "$work/curly.txt"
expect_exit 1 "curly apostrophe" "$units" --dir "$dir" import "$work/curly.txt" 16 --force
has err "$work/curly.txt:12: \"’\" (U+2019, right single quotation mark) has no code page 437 form; write ' instead" "curly apostrophe"
sed "s/See you\./We're off./" "$work/mine.txt" > "$work/untypeable.txt"
expect_exit 1 "untypeable" "$units" --dir "$dir" import "$work/untypeable.txt" 17
has err "untypeable.txt:15: the English answer (Spanish to English) \"We're off.\" can never be typed" "untypeable"
head -n -3 "$work/mine.txt" > "$work/short.txt"
expect_exit 1 "19 items" "$units" --dir "$dir" import "$work/short.txt" 17
has err "19 items found; a unit holds exactly 20" "19 items"
for n in 0 -3 1.5 abc 012; do
  expect_exit 1 "unit number $n" "$units" --dir "$dir" import "$work/mine.txt" "$n"
  has err "is not a whole number from 1 to 9999999" "unit number $n"
done
# A flash-card export with the Spanish column first: refused with the option that swaps.
{
  printf '#separator:tab\n#html:false\n'
  for k in $(seq 0 19); do
    if [ "$k" -lt 5 ]; then printf '%s\t%s\n' "${spanish[k]}" "${english[k]}"; else printf 'El gato %d.\tThe cat %d.\n' "$k" "$k"; fi
  done
} > "$work/reversed.tsv"
expect_exit 1 "Spanish first" "$units" --dir "$dir" import "$work/reversed.tsv" 17
has err "reversed.tsv:5: the first column reads as Spanish" "Spanish first"  # ¿Cómo está usted?
has err "add --spanish-first to swap the columns" "Spanish first"
[ ! -e "$dir/UNIT17.DAT" ] || fail "a refused import wrote UNIT17.DAT"
expect_exit 0 "--spanish-first" "$units" --dir "$dir" import "$work/reversed.tsv" 17 --spanish-first
cmp -s <(head -c "$(wc -c < "$work/first-item")" "$dir/UNIT17.DAT") "$work/first-item" ||
  fail "--spanish-first did not swap the columns"
rm "$dir/UNIT17.DAT"
cmp -s "$dir/UNIT16.DAT" "$work/unit16.before" || fail "a refused import changed UNIT16.DAT"
cmp -s "$dir/set1.lst" "$work/set1.before" || fail "a refused import changed set1.lst"
[ ! -e "$dir/UNIT17.DAT" ] || fail "a refused import wrote UNIT17.DAT"
[ -z "$(find "$dir" -maxdepth 1 -name '*.tmp*')" ] || fail "a temporary file was left"
expect_exit 0 "import --force" "$units" --dir "$dir" import "$work/mine.txt" 16 --force
# A relative FILE is the caller's, not the lesson directory's.
(cd "$work" && expect_exit 0 "import of a relative name" "$units" --dir "$dir" import mine.txt 18) || exit 1
cmp -s "$dir/UNIT18.DAT" "$dir/UNIT16.DAT" || fail "unit 18 is not what unit 16 is"
rm "$dir/UNIT18.DAT"
# Names that differ only in letter case are the same file to the drill.
cp "$dir/UNIT16.DAT" "$dir/unit19.dat"
expect_exit 1 "a unit named in lower case" "$units" --dir "$dir" import "$work/mine.txt" 19
has err "unit19.dat already exists; add --force" "a unit named in lower case"
rm "$dir/unit19.dat"
mv "$dir/set3.lst" "$dir/SET3.LST"
expect_exit 0 "a title into SET3.LST" "$units" --dir "$dir" import "$work/mine.txt" 416 --title Mine
[ ! -e "$dir/set3.lst" ] && grep -q $'^416 Mine\r$' "$dir/SET3.LST" || fail "SET3.LST was not the list given the title"
mv "$dir/SET3.LST" "$dir/set3.lst"
rm "$dir/UNIT416.DAT"

# ---- the command line --------------------------------------------------------------
expect_exit 0 "--help" "$units" --help
has out "import FILE N [--title TEXT] [--force]" "--help"
expect_exit 0 "--version" "$units" --version
grep -qE '^zav-units [0-9]+\.[0-9]+' "$work/out" || fail "--version: $(cat "$work/out")"
expect_exit 2 "no verb" "$units"
has err "usage: zav-units" "no verb"
expect_exit 2 "unknown verb" "$units" frobnicate
for verb in import export check list progress; do
  expect_exit 0 "$verb -h" "$units" "$verb" -h
  has out "usage: zav-units [--dir DIR] $verb" "$verb -h"
done
expect_exit 0 "-h" "$units" -h
has out "from 1 to 9999999" "-h"
# Outside text in a message: control characters escaped, a long value cut.
long="$(head -c 100000 /dev/zero | tr '\0' 7)"
while IFS='|' read -r status what expected; do
  case "$what" in
    verb) args=(frobnicate$'\e[2J') ;;
    file) args=(import "$work/no"$'\e]0;x\a'"such" 16) ;;
    number) args=(import "$work/mine.txt" "$long") ;;
    dir) args=(--dir "$work/none"$'\r' list) ;;
  esac
  expect_exit "$status" "escaped $what" "$units" "${args[@]}"
  has err "$expected" "escaped $what"
  grep -q $'[\e\a\r]' "$work/err" && fail "escaped $what: a control character reached standard error"
  [ "$(wc -c < "$work/err")" -lt 2000 ] || fail "escaped $what: the value was echoed whole"
done <<TABLE
2|verb|unknown verb frobnicate\e[2J
1|file|no\e]0;x\x07such: cannot be read
1|number|the unit number "$(head -c 80 <<< "$long")…" is not a whole number from 1 to 9999999
1|dir|none\r: No such file or directory
TABLE
expect_exit 2 "import without N" "$units" import "$work/mine.txt"

# ---- check names what is wrong, and fails ------------------------------------------
mkdir "$work/faulty"
tr -d '\r' < "$dir/UNIT1.DAT" > "$work/faulty/UNIT1.DAT"
expect_exit 1 "check of an LF-only unit" "$units" --dir "$work/faulty" check
has out "problem: its lines end in LF alone" "check of an LF-only unit"
# Whatever the drill cannot read is a problem: a FIFO in a unit's place, a set list
# past the reader's bound.
mkdir "$work/unreadable"
cp "$ZAV_SOURCE_DIR"/lessons/* "$work/unreadable/"
rm "$work/unreadable/UNIT2.DAT"
mkfifo "$work/unreadable/UNIT2.DAT"
expect_exit 1 "check over a FIFO unit" "$units" --dir "$work/unreadable" check
has out "UNIT2.DAT: 1 problem" "check over a FIFO unit"
rm "$work/unreadable/UNIT2.DAT" && cp "$ZAV_SOURCE_DIR/lessons/UNIT2.DAT" "$work/unreadable/"
head -c 70000 /dev/zero | tr '\0' x >> "$work/unreadable/set2.lst"
expect_exit 1 "check over an over-long set list" "$units" --dir "$work/unreadable" check
has out "problem: the set menu fails with \"Error type= 9\": it is over the 64 KiB" "over-long set list"
has out "3 set lists: 2 clean, 1 with problems" "over-long set list"

# ---- every shipped unit: export, then import, gives the same bytes -----------------
mkdir "$work/round"
for file in "$ZAV_SOURCE_DIR"/lessons/UNIT*.DAT; do
  n="$(basename "$file" .DAT)"
  n="${n#UNIT}"
  "$units" --dir "$ZAV_SOURCE_DIR/lessons" export "$n" > "$work/round/$n.tsv" || fail "export $n"
  "$units" --dir "$work/round" import - "$n" < "$work/round/$n.tsv" > /dev/null || fail "import $n"
  cmp -s "$file" "$work/round/UNIT$n.DAT" || fail "unit $n does not come back byte for byte"
done

# ---- the drill: the title in the set menu, the accents, answers typed both ways ----

printf '7,0,1,33,"E"\r\n' > "$dir/ZAV.DAT"
tmux_start "$dir" -- "$palimo"
tmux_wait_text "Press ENTER to continue"
tmux_keys Enter
tmux_wait_text "Select by Number"
enter 1
tmux_wait_text "To go Directly to Units Press ENTER"
enter 1
wait_row 10 "    6 Asking the Way  16 Colours and Shapes"  # the sixteenth title, after the story
tmux_wait_text "Select Unit by Number"
enter 16
wait_row 11 "Good day."
enter "Buenos di'as."        # the accent as a pair
wait_row 11 "The boy."
enter "El niño."             # the accented letter typed as it is
wait_row 11 "How are you?"
enter "Como esta usted?"     # wrong: the answer shows with its accents
tmux_wait_text "Enter R or S or Press ENTER to Continue"
pane_has "¿Cómo está usted?" || fail "the answer is not shown with its accents"
pane_has "kO-mO - es-tah - Us-teth" || fail "the phonetic line made by the rules is not shown"
enter M
tmux_wait_text "Select by Number"
enter X
[ "$(tmux_wait_exit)" = 0 ] || fail "the drill did not end cleanly"
echo "zav-units: all good"

#!/usr/bin/env bash
# Real drills of the lesson program on a real terminal: the menus, the item screen,
# answers typed with accent pairs, the rewards, the help screens, the score screen, and
# what becomes of the unit file.
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/tmux_lib.sh"

palimo="$ZAV_BUILD_DIR/PALIMO"
dir="$(mktemp -d)"
trap 'tmux_cleanup; rm -rf "$dir"' EXIT

# ---- the lesson material ----------------------------------------------------------
# English | Spanish | phonetic. Unit 5 takes all three lines of every item, unit 301 the
# first two. Item 7's English line ends in blanks, which the rewrite must keep; item 16's
# Spanish line carries a note that the answer drops; item 18's English line shows its note.
items="$(cat <<'UNIT'
Good morning.|Buenos días.|BwE-nos DE-ahs.
Thank you very much.|Muchas gracias.|MU-chahs grah-sE-ahs.
Where is the station?|¿Dónde está la estación?|DOn-de es-TAH lah es-tah-sE-On?
I am hungry.|Tengo hambre.|TEn-go AHm-bre.
The boy is tall.|El niño es alto.|el NE-nyo es AHl-to.
How much is it?|¿Cuánto cuesta?|KwAHn-to KwEs-tah?
Excuse me.  |Perdóneme.|per-DO-ne-me.
I do not understand.|No comprendo.|NO kom-PREn-do.
Good night.|Buenas noches.|BwE-nahs NO-ches.
The book is on the table.|El libro está en la mesa.|el LE-bro es-TAH en lah ME-sah.
See you tomorrow.|Hasta mañana.|AHs-tah mah-NYAH-nah.
What time is it?|¿Qué hora es?|KA O-rah es?
I like coffee.|Me gusta el café.|me GUs-tah el kah-FA.
Wonderful!|¡Maravilloso!|mah-rah-bE-YO-so!
The penguin is cold.|El pingüino tiene frío.|el pEn-GwE-no tyE-ne FRE-o.
My name is John.|Me llamo Juan. (formal)|me YAH-mo HwAHn.
It is very easy.|Es muy fácil.|es mwE FAH-sel.
Open the door, please. (formal)|Abra la puerta, por favor.|AH-brah lah PwEr-tah, por fah-BOr.
We live in Mexico.|Vivimos en México.|bE-BE-mos en ME-he-ko.
Goodbye, my friend.|Adiós, mi amigo.|ah-dE-Os, mE ah-ME-go.
UNIT
)"
field() { cut -d'|' -f"$2" <<< "$items" | sed -n "${1}p"; }           # ITEM FIELD
english() { field "$1" 1; }
answer() { field "$1" 2 | sed 's/ *(.*//'; }                          # the note cut off
phonetic() { field "$1" 3; }
# The answer as typed: every accented letter as its letter-and-mark pair.
typed() { answer "$1" | sed "s/á/a'/g; s/é/e'/g; s/í/i'/g; s/ó/o'/g; s/ú/u'/g; s/ü/u:/g;
                              s/ñ/n~/g; s/¡/!'/g; s/¿/?'/g"; }

lines_of() {  # FIELDS: the unit's lines in file order, one a line (UTF-8)
  while IFS='|' read -r e s p; do
    printf '%s\n%s\n' "$e" "$s"
    [ "$1" = 3 ] && printf '%s\n' "$p"
  done <<< "$items"
}
dos() { iconv -f UTF-8 -t CP437 | sed 's/$/\r/'; }  # code page 437, CR LF

lines_of 3 | dos > "$dir/UNIT5.DAT"
cp "$dir/UNIT5.DAT" "$dir/unit5.orig"
# The last line without its line end: the rewrite ends every line it writes.
lines_of 2 | dos | head -c -2 > "$dir/UNIT301.DAT"
cp "$dir/UNIT301.DAT" "$dir/unit301.orig"
{ lines_of 2 | sed -n 21,40p; lines_of 2 | sed -n 1,20p; } | dos > "$dir/unit301.rotated"

# ---- the screen -----------------------------------------------------------------
rtrim() { sed 's/ *$//' <<< "$1"; }
pad() { printf '%*s%s' "$(($1 - 1))" "" "$2"; }  # COLUMN TEXT: TEXT from COLUMN
check_row() { row_is "$1" "$2" || fail "$3: row $1 is \"$(row "$1")\", not \"$2\""; }
check_blank() {  # WHAT ROW...: every row given is blank
  local what="$1" r
  shift
  for r in "$@"; do [ -z "$(row "$r")" ] || fail "$what: row $r is not blank"; done
}
check_cursor() {  # ROW COLUMN WHAT
  local at
  at="$(tm display-message -p -t "$TMUX_TARGET" '#{cursor_y},#{cursor_x}')"
  [ "$at" = "$(($1 - 1)),$(($2 - 1))" ] || fail "$3: cursor at row,column (from 0) $at"
}
# 40-column text as the 80-column pane shows it: every cell twice as wide.
wide() { sed 's/./& /g; s/ *$//' <<< "$1"; }
# A pane of rows 1 to 25, given as ROW TEXT pairs, all other rows blank.
expected_pane() {
  local want=() r
  for r in $(seq 25); do want[r]=""; done
  while [ $# -gt 0 ]; do want[$1]="$(rtrim "$2")"; shift 2; done
  printf '%s\n' "${want[@]}"
}
pane_is() { [ "$(tmux_capture)" = "$(expected_pane "$@")" ]; }

item_row2="Enter M for menu, X for DOS$(pad 38 "Unit # ")"
continue_prompt="$(pad 38 "Enter R or S or Press ENTER to Continue")"

start() {  # ZAV.DAT line
  printf '%s\r\n' "$1" > "$dir/ZAV.DAT"
  tmux_start "$dir" -- "$palimo"
  tmux_wait_text "Press ENTER to continue"
  tmux_keys Enter
  tmux_wait_text "Select by Number"
}
to_unit() {  # UNIT: from the main menu past the set menu to the unit's first item
  enter 1
  wait_row 17 "$(pad 23 "To go Directly to Units Press ENTER")"
  tmux_keys Enter
  wait_row 20 "$(pad 30 "Select Unit by Number")"
  enter "$1"
  wait_row 11 "$(english 1)"
}
ended_cleanly() {  # WHAT
  local code
  code="$(tmux_wait_exit)"
  [ "$code" = 0 ] || fail "$1: exit code $code"
  tmux_modes_restored || fail "$1: terminal modes not restored"
}

# ---- unit 5: one item of every kind, the help screens, M and X mid-drill ---------
# A flash of 3 (0.9 s) keeps each reward on the pane long enough to be read.
start '7,0,3,33,"E"'
enter 1
wait_row 17 "$(pad 23 "To go Directly to Units Press ENTER")"
check_row 5 "$(pad 16 "The Following Sets are in This Shareware Version")" "set menu"
check_row 7 "$(pad 16 "Set 1 = Units 1 to 10 from Zav! Tembrel Mix")" "set menu"
check_row 10 "$(pad 16 "Set 2 = Units 301 to 310 from Zav! Vandro")" "set menu"
check_row 13 "$(pad 16 "Set 3 = Units 401 to 410 from Zav! Pradel #1")" "set menu"
check_row 16 "$(pad 24 "For Unit Titles Enter a Set Number")" "set menu"
check_blank "set menu" 1 2 3 4 6 8 9 11 12 14 15 18 19 20
check_cursor 17 60 "set menu"
# ENTER alone: the unit prompt below the set menu, on row 20.
tmux_keys Enter
wait_row 20 "$(pad 30 "Select Unit by Number")"
check_row 13 "$(pad 16 "Set 3 = Units 401 to 410 from Zav! Pradel #1")" "unit prompt"
check_blank "unit prompt" 18 19
check_cursor 20 53 "unit prompt"
enter 5
wait_row 11 "$(english 1)"
pane_is 2 "${item_row2} 5" 4 "Enter R for rules or S for Sounds" 6 "Enter Translation" \
  11 "$(english 1)" || fail "item 1 screen"
check_cursor 14 1 "item 1"

# Item 1, typed with an accent pair: the banner on rows 6 to 19, then the answer display
# below it, which scrolls the whole by three rows.
banner_and_answer() {  # ITEM
  local rows r line
  mapfile -t rows < <(tmux_capture)  # rows[0] is row 1
  [ "${rows[17]}" = "$(rtrim "$(english "$1")")" ] && [ "${rows[20]}" = "$(answer "$1")" ] &&
    [ "${rows[22]}" = "$(phonetic "$1")" ] || return 1
  # The banner's frame: II at columns 71-72 on its lines 1 to 12 and at columns 6-7 on
  # lines 3 to 14; it began on row 6, now row 3.
  for r in $(seq 1 14); do
    line="${rows[r + 1]}"
    if [ "$r" -le 12 ] && [ "${line:70:2}" != II ]; then return 1; fi
    if [ "$r" -ge 3 ] && [ "${line:5:2}" != II ]; then return 1; fi
  done
  [ -z "${rows[0]}${rows[1]}${rows[16]}${rows[18]}${rows[19]}${rows[21]}${rows[23]}${rows[24]}" ]
}
tmux_type "Buenos di'as."
tmux_keys Enter
tmux_poll banner_and_answer 1 || fail "item 1: no banner with the answer display below"
wait_row 11 "$(english 2)"

# Item 2: a praise phrase on row 12 (and 13) in 40-column text, then the answer display
# from row 10 in 80 columns.
phrases=(
  "¡Sí!  ¡Es correcto!  ¡Bueno!  ¡Bueno!|"
  "¡Sí!  Sus padres hablan español,|15|¿verdad?"
  "¡Sí!  ¡Estupendo!  ¡Zav!  ¡Bueno!|"
  "¡Sí!  ¡Zav! ¡Usted es muy inteligente!|"
  "¡Sí!  ¡Bueno!  ¿Es usted el profesor? |"
  "¡Sí!  ¡Maravilloso!  ¡Bueno!  ¡Zav!|"
  "¡Sí!  ¡Usted aprende muy rápidamente!|"
  "¡Sí!  Es que sus amigos hablan español,|14|¿verdad?"
  "¡Sí!  Usted vive en Mexico, ¿verdad?|"
  "¡Sí!  Por favor, ¡no dígame que|8|usted es un estudiante!"
)
praise_panes=()
for p in "${phrases[@]}"; do
  IFS='|' read -r first column second <<< "$p"
  second="${second:+$(printf '%*s' $((2 * column - 2)) '')$(wide "$second")}"
  praise_panes+=("$(expected_pane 12 "$(wide "$first")" 13 "$second")")
done
praise_shown() {
  local now p
  now="$(tmux_capture)"
  for p in "${praise_panes[@]}"; do [ "$now" = "$p" ] && return 0; done
  return 1
}
tmux_type "Muchas gracias."
tmux_keys Enter
tmux_poll praise_shown || fail "item 2: no praise phrase in 40 columns"
tmux_poll pane_is 11 "$(english 2)" 14 "$(answer 2)" 16 "$(phonetic 2)" ||
  fail "item 2: no answer display after the phrase"
wait_row 11 "$(english 3)"

# Item 3, wrong (one accent missing): the converted entry, the answer, its phonetic line
# and the prompt that ends at column 80.
tmux_type "?'Donde esta' la estacio'n?"
tmux_keys Enter
wait_row 23 "$continue_prompt"
pane_is 2 "${item_row2} 5" 4 "Enter R for rules or S for Sounds" 6 "Enter Translation" \
  11 "$(english 3)" 14 "?'Donde esta' la estacio'n?" 18 "¿Donde está la estación?" \
  20 "$(answer 3)" 22 "$(phonetic 3)" 23 "$continue_prompt" || fail "item 3: wrong answer"
check_cursor 23 80 "item 3: the Continue prompt"
# R: the rules, and ENTER brings back the same item for another try.
enter R
wait_row 21 "$(pad 36 "Press ENTER to Return")"
check_row 2 "$(pad 33 "PROGRAM RULES")" "rules"
check_row 14 "$(pad 6 "For á use a'     For é use e'     For í use i'     For ó use o' ")" "rules"
check_row 16 "$(pad 6 "For ú use u'     For ü use u:     For ñ use n~     For ¡ use !'")" "rules"
check_row 18 "$(pad 6 "For ¿ use ?'     Accented Upper Case Are NOT Used")" "rules"
tmux_keys Enter
wait_row 11 "$(english 3)"
check_row 2 "${item_row2} 5" "item 3 again"
check_blank "item 3 again" 14 18 20 23
tmux_type "$(typed 3)"
tmux_keys Enter
tmux_poll banner_and_answer 3 || fail "item 3 again: no banner with the answer display"
wait_row 11 "$(english 4)"

# S at the item screen walks the phonetic guide's four screens and returns to item 4.
more="Press ENTER for more or Enter R to Return to Program"
enter s
wait_row 23 "$(pad 14 "$more")"
check_row 3 "$(pad 8 "The Phonetic Quide is Made From These Keys.  Learn Them Well.")" "guide 1"
tmux_keys Enter
wait_row 16 "$(pad 12 "$more")"
check_row 1 "$(pad 9 "a = ah, always, as in ah ha.")" "guide 2"
tmux_keys Enter
wait_row 20 "$(pad 12 "$more")"
check_row 11 "$(pad 9 "ñ = ny in canyon.")" "guide 3"
check_row 8 "$(pad 9 "g = g as in game when followed by a, o, u or a consonant.")" "guide 3"
tmux_keys Enter
wait_row 22 "$(pad 8 "END        Press ENTER to Return to Program")"
check_row 2 "$(pad 8 "ai = ay = i in like              ua = wa in was")" "guide 4"
tmux_keys Enter
wait_row 11 "$(english 4)"
check_row 2 "${item_row2} 5" "item 4 after the guide"

# M mid-drill: the main menu, and the unit file as it was.
enter M
tmux_wait_text "Select by Number"
cmp "$dir/UNIT5.DAT" "$dir/unit5.orig" || fail "M mid-drill changed the unit file"
# The same unit again starts where it did; X at an item ends the program cleanly.
to_unit 5
check_row 2 "${item_row2} 5" "unit 5 again"
enter x
ended_cleanly "X mid-drill"
pane_lacks "Enter Translation" || fail "X: the drill is still on the screen"
cmp "$dir/UNIT5.DAT" "$dir/unit5.orig" || fail "X mid-drill changed the unit file"

# ---- unit 301: a whole drill, the rewrite, a repeat, the score screen ------------
start '7,0,1,33,"E"'
to_unit 301
check_row 2 "${item_row2} 301" "unit 301"
# Item by item: wrong (a capital missing, accents left out), empty, or right (typed with
# pairs, blanks around it, n: for ñ).
for k in $(seq 20); do
  wait_row 11 "$(english "$k")"
  case $k in
    4) entry="tengo hambre." ;;
    9) entry="Buenas  noches." ;;
    13) entry="Me gusta el cafe." ;;
    17) entry="" ;;
    5) entry="El nin:o es alto." ;;
    2) entry="   Muchas gracias.  " ;;
    *) entry="$(typed "$k")" ;;
  esac
  case $k in
    4 | 9 | 13 | 17)
      [ -n "$entry" ] && tmux_type "$entry"
      tmux_keys Enter
      wait_row $([ -n "$entry" ] && echo 22 || echo 19) "$continue_prompt"
      check_row $([ -n "$entry" ] && echo 20 || echo 17) "$(answer "$k")" "item $k, wrong"
      tmux_keys Enter ;;
    *)
      tmux_type "$entry"
      tmux_keys Enter ;;
  esac
done
score_row() { pad 16 "Hay una serenata si hay 15+ correcto.  Su marca es $1"; }
repeat_prompt="$(pad 16 "Or Enter R to repeat this lesson")"
wait_row 14 "$repeat_prompt"
pane_is 10 "$(score_row 16)" 12 "$(pad 16 "Press ENTER to Continue")" 14 "$repeat_prompt" ||
  fail "score screen after the first run"
cmp "$dir/UNIT301.DAT" "$dir/unit301.rotated" || fail "unit 301 not written with its halves exchanged"

# R repeats the lesson as loaded: item 1 first again, not the file's new first item.
enter R
wait_row 11 "$(english 1)"
for k in $(seq 20); do
  wait_row 11 "$(english "$k")"
  tmux_keys Enter
  wait_row 17 "$(answer "$k")"
  tmux_keys Enter
done
wait_row 14 "$repeat_prompt"
check_row 10 "$(score_row 0)" "score screen after the repeat"
cmp "$dir/UNIT301.DAT" "$dir/unit301.rotated" || fail "the repeat exchanged the halves again"
# Below 15, ENTER goes to the main menu with no serenade offered.
tmux_keys Enter
tmux_wait_text "Select by Number"
pane_lacks "serenata" || fail "a serenade was offered for a score of 0"
enter X
ended_cleanly "X at the main menu"

echo "drill end-to-end: ok"

#!/usr/bin/env python3
"""Check shipped lesson files against what the lesson program can read and
what a learner can type.

Checks every lessons/UNIT*.DAT and lessons/set*.lst (or the files named):
- code page 437, CR LF after every line (the last one included);
- 60 lines (units 100 and below: English, Spanish, phonetic) or 40 lines
  (units above 100: English, Spanish);
- no line over 76 characters, no control character, no double, leading or
  trailing blank, no empty line; a note in parentheses only at the end;
- only ASCII, and in Spanish lines (and in the note of an English line,
  which may name a Spanish word) also a-acute e-acute i-acute o-acute
  u-acute u-umlaut n-tilde and the inverted marks;
- Spanish lines open every question and exclamation with its inverted mark;
- an item repeated in another unit has the same answer there: a prompt line
  (the English line, or in the other direction the Spanish line) asked in
  two places with two different answers marks one right answer wrong;
  and the same prompt with the same answer carries the same note there, or
  the place without the note asks for an answer it does not point to;
- set lists: 15 titles, each under 34 characters (two columns share a row),
  quoted when it holds a comma, each led by the number of a shipped unit
  (the number the learner types at the unit prompt), in rising order.
Exit status 1 when a check fails. Whether every answer can be typed is
checked by `zav-units check`, with the drill's own accent pairs.

Usage: python3 tools/check_lessons.py [FILE ...]
       (no arguments: every lessons/UNIT*.DAT and lessons/set*.lst)
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
MAX_LINE = 76
MAX_TITLE = 33
SET_TITLES = 15
SPANISH_EXTRA = set("áéíóúüñ¡¿")


def strip_note(line):
    p = line.find("(", 1)
    if p >= 0:
        line = line[:p]
    return line.rstrip(" ")


def split_lines(data, errors):
    if not data.endswith(b"\r\n"):
        errors.append("last line lacks CR LF")
    parts = data.split(b"\r\n")
    if parts and parts[-1] == b"":
        parts.pop()
    lines = []
    for n, raw in enumerate(parts, 1):
        if b"\r" in raw or b"\n" in raw:
            errors.append(f"line {n}: stray CR or LF")
        lines.append(raw.decode("cp437"))
    return lines


def check_text(n, line, allowed_extra, errors):
    where = f"line {n}"
    if not line:
        errors.append(f"{where}: empty")
        return
    if len(line) > MAX_LINE:
        errors.append(f"{where}: {len(line)} characters")
    note_at = line.find("(", 1)
    for k, ch in enumerate(line):
        in_note = 0 <= note_at <= k
        if ord(ch) < 32 or ord(ch) == 127:
            errors.append(f"{where}: control character {ord(ch)}")
        elif ord(ch) > 126 and ch not in allowed_extra and not (in_note and ch in SPANISH_EXTRA):
            errors.append(f"{where}: character {ch!r} not allowed here")
    if line != line.strip(" "):
        errors.append(f"{where}: leading or trailing blank")
    if "  " in line:
        errors.append(f"{where}: double blank")
    if line.startswith("("):
        errors.append(f"{where}: note at the start")
    if "'" in line or ":" in line:
        errors.append(f"{where}: apostrophe or colon (a conversion pair risk)")
    if ")" in line and "(" not in line:
        errors.append(f"{where}: ')' without '('")
    p = line.find("(", 1)
    if p >= 0:
        if not re.fullmatch(r"[^()]*[^ ()] \([^()]+\)", line):
            errors.append(f"{where}: note must close the line, after one blank")


def check_marks(n, spanish, errors):
    s = strip_note(spanish)
    for close, open_ in (("?", "¿"), ("!", "¡")):
        if s.count(close) != s.count(open_):
            errors.append(f"line {n}: unbalanced {close} and {open_} in {s!r}")


def check_unit(path, errors):
    """Check one unit file; return its items as (English, Spanish) pairs."""
    name = re.fullmatch(r"UNIT(\d+)\.DAT", path.name)
    if not name:
        errors.append("not a unit file name (UNITn.DAT)")
        return []
    number = int(name.group(1))
    per_item = 3 if number <= 100 else 2
    lines = split_lines(path.read_bytes(), errors)
    if len(lines) != 20 * per_item:
        errors.append(f"{len(lines)} lines, {20 * per_item} wanted")
    items = []
    for k in range(0, len(lines) - per_item + 1, per_item):
        english, spanish = lines[k], lines[k + 1]
        items.append((english, spanish))
        check_text(k + 1, english, set(), errors)
        check_text(k + 2, spanish, SPANISH_EXTRA, errors)
        check_marks(k + 2, spanish, errors)
        if per_item == 3:
            phon = lines[k + 2]
            check_text(k + 3, phon, set(), errors)
            if not re.fullmatch(r"[A-Za-z]+(-[A-Za-z]+)*(( | - )[A-Za-z]+(-[A-Za-z]+)*)*", phon):
                errors.append(f"line {k + 3}: phonetic line {phon!r} is not keys, hyphens and blanks")
    return items


def note_of(line):
    return line[len(strip_note(line)):].strip(" ")


def check_repeats(units):
    """units: (file name, items) in unit order. Returns one message for each
    item whose prompt was asked earlier with another answer, or with the same
    answer under another note."""
    messages = []
    first = [{}, {}]   # per direction: prompt line -> (answer, where)
    noted = [{}, {}]   # per direction: (prompt without note, answer) -> (note, where)
    for name, items in units:
        for k, (english, spanish) in enumerate(items, 1):
            where = f"{name} item {k}"
            for d, prompt, answer in ((0, english, spanish), (1, spanish, english)):
                answer = strip_note(answer)
                seen = first[d]
                if prompt not in seen:
                    seen[prompt] = (answer, where)
                elif seen[prompt][0] != answer:
                    earlier, at = seen[prompt]
                    messages.append(f"{where}: {prompt!r} is answered {answer!r} here "
                                    f"but {earlier!r} in {at}")
                key, note = (strip_note(prompt), answer), note_of(prompt)
                if key not in noted[d]:
                    noted[d][key] = (note, where)
                elif noted[d][key][0] != note:
                    earlier, at = noted[d][key]
                    messages.append(f"{where}: {key[0]!r} answered {answer!r} has the note "
                                    f"{note or 'none'!r} here but {earlier or 'none'!r} in {at}")
    return messages


def check_set_list(path, errors):
    lines = split_lines(path.read_bytes(), errors)
    titles, numbers = [], []
    for n, line in enumerate(lines, 1):
        if line.startswith('"'):
            if not re.fullmatch(r'"[^"]*"', line):
                errors.append(f"line {n}: quoted title must be the whole line")
            title = line[1:-1]
        else:
            title = line
            if "," in title:
                errors.append(f"line {n}: title with a comma must be quoted")
        if len(title) > MAX_TITLE:
            errors.append(f"line {n}: title of {len(title)} characters")
        if not title.strip() or title != title.strip():
            errors.append(f"line {n}: empty title or blank at an end")
        lead = re.match(r"(\d+) \S", title)
        if not lead:
            errors.append(f"line {n}: title does not start with its unit number")
        else:
            number = int(lead.group(1))
            if not (path.parent / f"UNIT{number}.DAT").exists():
                errors.append(f"line {n}: no unit file UNIT{number}.DAT for this title")
            if numbers and number <= numbers[-1]:
                errors.append(f"line {n}: unit {number} out of order")
            numbers.append(number)
        titles.append(title)
    if len(titles) != SET_TITLES:
        errors.append(f"{len(titles)} titles, expected {SET_TITLES}")


def unit_number(name):
    digits = re.sub(r"\D", "", name)
    return int(digits) if digits else 0


def main(argv):
    paths = [pathlib.Path(a) for a in argv] or sorted(
        list((ROOT / "lessons").glob("UNIT*.DAT")) + list((ROOT / "lessons").glob("set*.lst")))
    failed = False
    units = []
    for path in paths:
        errors = []
        if not path.exists():
            print(f"{path.name}: missing")
            failed = True
            continue
        try:
            if path.suffix == ".lst":
                check_set_list(path, errors)
            else:
                units.append((path.name, check_unit(path, errors)))
        except (UnicodeDecodeError, OSError) as e:
            errors.append(str(e))
        for e in errors:
            print(f"{path.name}: {e}")
        failed |= bool(errors)
    for message in check_repeats(sorted(units, key=lambda u: unit_number(u[0]))):
        print(message)
        failed = True
    print(f"{len(paths)} files checked, {'FAILED' if failed else 'all good'}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env python3
"""Check the lesson files of sets 2 and 3 against the rules a drill needs.

Every answer must be typable: the learner's entry is trimmed, its accent
pairs (a' n~ u: !' ...) are converted, and it is compared byte for byte
with the answer line minus its note. So this checks, for each unit file:
40 lines, code page 437, CR LF after every line; only printable ASCII and
the accented letters of the drill; no line over 76 characters, no double
or edge blanks; a note only at the end of a line; and that each answer,
typed with pairs (Spanish) or as it stands (English), converts back to
itself. The set lists are checked for their title count and widths.

Usage: python3 tools/check_lessons.py [FILE ...]
       (no arguments: lessons/UNIT301-310, UNIT401-410, set2.lst, set3.lst)
Exit status 0 when every file passes, 1 otherwise.
"""

import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
LESSONS = ROOT / "lessons"

# code page 437 byte of each accented character, and the pair that types it
ACCENTS = {160: "a'", 130: "e'", 161: "i'", 162: "o'", 163: "u'",
           129: "u:", 164: "n~", 173: "!'", 168: "?'"}
# the pairs the drill converts (n: is a second way to type n~)
PAIRS = {"a'": 160, "e'": 130, "i'": 161, "o'": 162, "u'": 163,
         "!'": 173, "?'": 168, "u:": 129, "n:": 164, "n~": 164}
MAX_LINE = 76
UNIT_LINES = 40
TITLE_WIDTH = 33  # under 34: two columns of titles share an 80-column row


def convert(text):
    """The drill's accent scan over bytes: one pass, pairs replaced."""
    out = bytearray()
    i = 0
    while i < len(text):
        pair = bytes(text[i:i + 2]).decode("latin-1")
        if len(pair) == 2 and pair in PAIRS:
            out.append(PAIRS[pair])
            i += 2
        else:
            out.append(text[i])
            i += 1
    return bytes(out)


def strip_note(line):
    """The answer as loaded: cut at the first '(' from the 2nd byte, rtrim."""
    if len(line) < 2:
        return line
    cut = line.find(b"(", 1)
    if cut >= 0:
        line = line[:cut]
    return line.rstrip(b" ")


def typed_with_pairs(answer):
    return b"".join(ACCENTS[b].encode("ascii") if b in ACCENTS else bytes([b])
                    for b in answer)


def split_crlf_lines(data, errors):
    """Split on CR LF; report a bare CR or LF and a missing final line end."""
    if not data.endswith(b"\r\n"):
        errors.append("last line has no CR LF")
    body = data[:-2] if data.endswith(b"\r\n") else data
    lines = body.split(b"\r\n")
    for n, line in enumerate(lines, 1):
        if b"\r" in line or b"\n" in line:
            errors.append(f"line {n}: bare CR or LF")
    return lines


def check_line(n, line, spanish, errors):
    where = f"line {n}"
    for b in line:
        if b in ACCENTS:
            if not spanish:
                errors.append(f"{where}: accented character in an English line")
                break
        elif b < 32 or b > 126:
            errors.append(f"{where}: byte {b} is not allowed")
            break
    if len(line) > MAX_LINE:
        errors.append(f"{where}: {len(line)} characters (limit {MAX_LINE})")
    if line != line.strip(b" ") or not line:
        errors.append(f"{where}: empty, or blank at an end")
    if b"  " in line:
        errors.append(f"{where}: double blank")
    if line.startswith(b"("):
        errors.append(f"{where}: note at the start")
    if b"'" in line or b":" in line:
        errors.append(f"{where}: apostrophe or colon (a conversion pair risk)")
    if b"(" in line:
        note = line[line.find(b"("):]
        if not note.endswith(b")") or note.count(b"(") != 1 or note.count(b")") != 1:
            errors.append(f"{where}: a note must be one (...) at the end")
        if not line[:line.find(b"(")].endswith(b" ") or line[:line.find(b"(")].endswith(b"  "):
            errors.append(f"{where}: one blank must stand before the note")
    elif b")" in line:
        errors.append(f"{where}: ')' without '('")

    answer = strip_note(line)
    if not answer:
        errors.append(f"{where}: empty answer")
    typed = typed_with_pairs(answer) if spanish else answer
    if convert(typed) != answer:
        errors.append(f"{where}: typed answer does not convert to itself")
    if spanish:
        # Spanish opens a question or exclamation with the inverted mark
        for close, open_ in ((b"?", 168), (b"!", 173)):
            if (close in answer) != (open_ in answer):
                errors.append(f"{where}: unbalanced {close.decode()} and its opening mark")


def check_unit(path):
    errors = []
    lines = split_crlf_lines(path.read_bytes(), errors)
    if len(lines) != UNIT_LINES:
        errors.append(f"{len(lines)} lines, expected {UNIT_LINES}")
    for n, line in enumerate(lines, 1):
        check_line(n, line, spanish=(n % 2 == 0), errors=errors)
    return errors


def check_set_list(path):
    errors = []
    lines = split_crlf_lines(path.read_bytes(), errors)
    if len(lines) != 10:
        errors.append(f"{len(lines)} titles, expected 10")
    for n, line in enumerate(lines, 1):
        if any(b < 32 or b > 126 for b in line):
            errors.append(f"line {n}: non-ASCII or control byte")
        quoted = line.startswith(b'"')
        title = line[1:-1] if quoted else line
        if quoted and (not line.endswith(b'"') or b'"' in title):
            errors.append(f"line {n}: bad quoting")
        if b"," in title and not quoted:
            errors.append(f"line {n}: a comma outside quotes splits the title")
        if len(title) > TITLE_WIDTH:
            errors.append(f"line {n}: title of {len(title)} characters (limit {TITLE_WIDTH})")
        if title != title.strip(b" ") or not title:
            errors.append(f"line {n}: empty title or blank at an end")
    return errors


def default_files():
    units = [LESSONS / f"UNIT{n}.DAT" for n in [*range(301, 311), *range(401, 411)]]
    return units + [LESSONS / "set2.lst", LESSONS / "set3.lst"]


def main(argv):
    paths = [pathlib.Path(a) for a in argv] or default_files()
    failed = 0
    for path in paths:
        if not path.exists():
            print(f"{path.name}: missing")
            failed += 1
            continue
        errors = check_set_list(path) if path.suffix == ".lst" else check_unit(path)
        for e in errors:
            print(f"{path.name}: {e}")
        failed += bool(errors)
    print(f"{len(paths) - failed} of {len(paths)} files pass")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env python3
"""Generate the unit files and set lists of sets 2 and 3.

The lessons are written by hand in tools/lesson_sources/set2.txt and
set3.txt (UTF-8, easy to edit); the program reads code page 437 with
CR LF line ends, so this script turns each source into
lessons/UNITn.DAT (two lines per item, 40 lines) and lessons/setN.lst.
Output depends only on the sources: running it twice gives the same bytes.

Usage: python3 tools/make_lessons_2_3.py [--check]   (from anywhere)
  --check writes nothing and fails when a shipped file differs from what
  its source gives (or is missing).
"""

import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCES = ROOT / "tools" / "lesson_sources"
OUT = ROOT / "lessons"

# set number -> unit numbers it must hold, in order
SETS = {2: list(range(301, 315)) + [320], 3: list(range(401, 415)) + [420]}
ITEMS_PER_UNIT = 20
CRLF = b"\r\n"


class SourceError(Exception):
    pass


def parse_source(path):
    """Return [(unit number, title, [(english, spanish), ...]), ...]."""
    units = []
    block = []  # lines of the item being read

    def end_item(lineno):
        if not block:
            return
        if not units:
            raise SourceError(f"{path.name}:{lineno}: item before the first unit")
        if len(block) != 2:
            raise SourceError(
                f"{path.name}:{lineno}: an item needs exactly 2 lines, got {len(block)}")
        units[-1][2].append((block[0], block[1]))
        block.clear()

    lines = path.read_text(encoding="utf-8").splitlines()
    for lineno, line in enumerate(lines, 1):
        if line.startswith("#"):
            continue
        if line.startswith("@"):
            end_item(lineno)
            number, _, title = line[1:].strip().partition(" ")
            units.append((int(number), title.strip(), []))
        elif line.strip() == "":
            end_item(lineno)
        else:
            block.append(line)
    end_item(len(lines) + 1)
    return units


def set_list_line(title):
    # A comma would split the title into two; quotes keep it whole.
    return f'"{title}"' if "," in title else title


def encode(text, where):
    try:
        return text.encode("cp437")
    except UnicodeEncodeError as err:
        raise SourceError(f"{where}: not in code page 437: {text!r}") from err


def build(set_number, expected_units):
    path = SOURCES / f"set{set_number}.txt"
    units = parse_source(path)
    numbers = [u[0] for u in units]
    if numbers != expected_units:
        raise SourceError(f"{path.name}: units {numbers}, expected {expected_units}")
    files = {}
    titles = []
    for number, title, items in units:
        if len(items) != ITEMS_PER_UNIT:
            raise SourceError(f"{path.name}: unit {number} has {len(items)} items")
        data = b"".join(encode(line, f"unit {number}") + CRLF
                        for item in items for line in item)
        files[f"UNIT{number}.DAT"] = data
        # The unit number leads the title: it is what the user types next.
        titles.append(set_list_line(f"{number} {title}"))
    files[f"set{set_number}.lst"] = b"".join(
        encode(t, path.name) + CRLF for t in titles)
    return files


def main(argv):
    unknown = [a for a in argv if a != "--check"]
    if unknown:
        print(f"make_lessons_2_3: unknown argument {unknown[0]!r}", file=sys.stderr)
        return 2
    check_only = "--check" in argv
    try:
        files = {}
        for set_number, expected in SETS.items():
            files.update(build(set_number, expected))
    except SourceError as err:
        print(f"make_lessons_2_3: {err}", file=sys.stderr)
        return 1
    if check_only:
        stale = [name for name, data in sorted(files.items())
                 if not (OUT / name).exists() or (OUT / name).read_bytes() != data]
        for name in stale:
            print(f"{(OUT / name).relative_to(ROOT)} differs from its source")
        return 1 if stale else 0
    OUT.mkdir(exist_ok=True)
    for name, data in sorted(files.items()):
        (OUT / name).write_bytes(data)
    print(f"wrote {len(files)} files to {OUT.relative_to(ROOT)}/")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

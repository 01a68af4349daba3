#!/usr/bin/env python3
"""Build the shipped set-1 lesson files from their UTF-8 sources with zav-units.

Sources live in lessons-src/setN/: UNITn.txt (blocks of an English line, a
Spanish line and an optional phonetic line, blank lines between blocks, "#"
lines comments) and titles.txt (one "n title" a line). Each unit is
`zav-units import UNITn.txt n --title TITLE`: code page 437, CR LF, the
phonetic line made by the drill's phonetic rules where the source gives
none. The output depends only on the sources, so running it twice gives
the same bytes.

Usage: tools/make_lessons.py [--check] [--zav-units PROGRAM] [SETDIR ...]
  (default: every lessons-src/set*; PROGRAM defaults to build/zav-units;
  --check writes nothing and fails when a shipped file differs from what
  its source gives)
"""

import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "lessons-src"
OUT = ROOT / "lessons"


def titles_of(setdir):
    """Unit number -> title, from titles.txt ("n title" lines)."""
    path = setdir / "titles.txt"
    titles = {}
    if not path.exists():
        return titles
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.startswith("#") or not line.strip():
            continue
        m = re.match(r"(\d+) (.*)$", line)
        if not m:
            raise SystemExit(f"{path}: {line!r} does not begin with a unit number")
        titles[int(m.group(1))] = m.group(2)
    return titles


def build_set(setdir, zav_units, work):
    """Generates the set's files into work; returns their names."""
    setno = setdir.name[3:]
    titles = titles_of(setdir)
    made = []
    sources = sorted(setdir.glob("UNIT*.txt"), key=lambda p: int(p.stem[4:]))
    for src in sources:
        number = int(src.stem[4:])
        command = [zav_units, "--dir", str(work), "import", str(src), str(number), "--force"]
        if number in titles:
            command += ["--title", titles[number]]
        result = subprocess.run(command, capture_output=True, text=True)
        if result.returncode != 0:
            raise SystemExit(result.stderr.strip() or f"{src}: zav-units failed")
        made.append(f"UNIT{number}.DAT")
    if titles:
        made.append(f"set{setno}.lst")
    return made


def main(argv):
    check_only = "--check" in argv
    zav_units = str(ROOT / "build" / "zav-units")
    dirs = []
    args = iter(a for a in argv if a != "--check")
    for a in args:
        if a == "--zav-units":
            zav_units = next(args, None) or sys.exit("--zav-units needs a program")
        else:
            dirs.append(pathlib.Path(a))
    dirs = dirs or sorted(SRC.glob("set*"))
    if not pathlib.Path(zav_units).is_file():
        sys.exit(f"{zav_units}: not found; build it first (cmake --build build)")
    ok = True
    for d in dirs:
        with tempfile.TemporaryDirectory() as work:
            for name in build_set(d, zav_units, pathlib.Path(work)):
                made, shipped = pathlib.Path(work) / name, OUT / name
                if shipped.exists() and shipped.read_bytes() == made.read_bytes():
                    continue
                if check_only:
                    print(f"{shipped.relative_to(ROOT)} differs from its source")
                    ok = False
                else:
                    shutil.copyfile(made, shipped)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env python3
"""Write lesson_editions: every version of each lesson file that lessons/ has held.

ZAV and `zav-units update` bring a learner's copy of a lesson file to the current
edition only when it is still exactly one of these versions (in either rotation), so
the record has to hold every version any earlier build shipped: all commits reachable
from HEAD that touched lessons/. Run it again whenever lessons/ changes (and after
merging a branch that changed it); `--check` fails when lessons/ differs from the
record's current edition.

Each line: a file name, the hash of its current content ("-" when it is no longer
shipped), then the hashes of its earlier contents. Hashes are 64-bit FNV-1a in hex.
Settings (ZAV.DAT, GO.DAT) are left out: they are the learner's.

Usage: python3 tools/make_editions.py [--check]
"""

import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
LESSONS = ROOT / "lessons"
RECORD = ROOT / "lesson_editions"
MATERIAL = re.compile(r"(UNIT[0-9]+\.DAT|set[0-9]+\.lst)$")
HEADER = ("# Every version of the shipped lesson files: name, current hash, earlier hashes.\n"
          "# Written by tools/make_editions.py from the history of lessons/; never by hand.\n")


def fnv1a64(data):
    h = 0xcbf29ce484222325
    for byte in data:
        h = ((h ^ byte) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return f"{h:016x}"


def git(*args):
    return subprocess.run(["git", *args], cwd=ROOT, check=True, capture_output=True).stdout


def current_files():
    return {p.name: fnv1a64(p.read_bytes()) for p in sorted(LESSONS.iterdir())
            if p.is_file() and MATERIAL.match(p.name)}


def earlier_versions():
    """Each file name's blob ids over every commit that touched lessons/."""
    blobs = {}
    for commit in git("rev-list", "HEAD", "--", "lessons").decode().split():
        for line in git("ls-tree", commit, "lessons/").decode().splitlines():
            meta, path = line.split("\t")
            name = path.rsplit("/", 1)[-1]
            if MATERIAL.match(name):
                blobs.setdefault(name, set()).add(meta.split()[2])
    # One git process for all contents rather than one per version.
    order = [(name, blob) for name in sorted(blobs) for blob in sorted(blobs[name])]
    out = git_batch([blob for _, blob in order])
    versions = {}
    for (name, _), data in zip(order, out):
        versions.setdefault(name, set()).add(fnv1a64(data))
    return versions


def git_batch(blobs):
    proc = subprocess.run(["git", "cat-file", "--batch"], cwd=ROOT, check=True,
                          input="".join(b + "\n" for b in blobs).encode(), capture_output=True)
    data, contents = proc.stdout, []
    at = 0
    for _ in blobs:
        header_end = data.index(b"\n", at)
        size = int(data[at:header_end].split()[2])
        contents.append(data[header_end + 1:header_end + 1 + size])
        at = header_end + 1 + size + 1
    return contents


def record_text(edition, current, versions):
    """The record: current maps each name to its hash, versions to its earlier hashes."""
    lines = []
    for name in sorted(set(current) | set(versions)):
        now = current.get(name, "-")
        earlier = sorted(versions.get(name, set()) - {now})
        lines.append(" ".join([name, now, *earlier]) + "\n")
    return HEADER + f"edition {edition}\n" + "".join(lines)


def recorded_current(text):
    current = {}
    for line in text.splitlines():
        fields = line.split()
        if line.startswith(("#", "edition")) or not fields:
            continue
        if fields[1] != "-":
            current[fields[0]] = fields[1]
    return current


def main(argv):
    if argv == ["--check"]:
        recorded = recorded_current(RECORD.read_text()) if RECORD.exists() else {}
        if recorded != current_files():
            print(f"{RECORD.name}: lessons/ differs from its current edition; "
                  "run python3 tools/make_editions.py", file=sys.stderr)
            return 1
        return 0
    if argv:
        print(__doc__, file=sys.stderr)
        return 2
    edition = len(git("rev-list", "HEAD", "--", "lessons").split())
    RECORD.write_text(record_text(edition, current_files(), earlier_versions()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env python3
"""A learner's lesson directory seeded from edition 1 meets an installed edition 2.

The programs run from a scratch install tree (bin/, share/zav/lessons, the record of
editions written by tools/make_editions.py), with a stand-in PALIMO that only says where
it was started, so what ZAV did before the screen can be read whole.
"""
import os
import pathlib
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

SOURCE = pathlib.Path(os.environ["ZAV_SOURCE_DIR"])
BUILD = pathlib.Path(os.environ["ZAV_BUILD_DIR"])
sys.path.insert(0, str(SOURCE / "tools"))
import make_editions  # noqa: E402


def unit(number, tag, rotated=False):
    lines = []
    for step in range(20):
        k = (step + 10 if rotated else step) % 20 + 1
        lines += [f"English {k} {tag}", f"Spanish {k} {tag}"]
        if number <= 100:
            lines.append(f"phon {k}")
    return "".join(line + "\r\n" for line in lines).encode()


UNITS = [*range(1, 11), *range(301, 321), *range(401, 416)]  # 45 units
SETS = {1: b"1 Greetings\r\n", 2: b"301 At the station\r\n"}


def edition(tag):
    files = {f"UNIT{n}.DAT": unit(n, tag) for n in UNITS}
    files.update({f"set{n}.lst": titles.replace(b"\r", tag.encode() + b"\r")
                  for n, titles in SETS.items()})
    return files


ONE, TWO = edition("one"), edition("two")
TWO["UNIT11.DAT"] = unit(11, "two")  # new in edition 2
SETTINGS = {"ZAV.DAT": b'7,0,5,33,"E"\r\n', "GO.DAT": b"1,7\r\n",
            "ZAV.LOG": b"2026-01-02T10:00:00+01:00 en-es 5 18 20\n", "notes.txt": b"mine\n"}


def install(root):
    """bin/ with ZAV, zav-units and a stand-in PALIMO; share/zav with edition 2."""
    bin_dir, lessons = root / "bin", root / "share/zav/lessons"
    bin_dir.mkdir(parents=True)
    lessons.mkdir(parents=True)
    for program in ("ZAV", "zav-units"):
        shutil.copy(BUILD / program, bin_dir / program)
    palimo = bin_dir / "PALIMO"
    palimo.write_text('#!/bin/sh\necho "PALIMO in $PWD" >&2\n')
    palimo.chmod(0o755)
    for name, data in {**TWO, "ZAV.DAT": SETTINGS["ZAV.DAT"]}.items():
        (lessons / name).write_bytes(data)
    hash_of = make_editions.fnv1a64
    record = make_editions.record_text(
        2, {name: hash_of(data) for name, data in TWO.items()},
        {name: {hash_of(data)} for name, data in ONE.items()})
    (root / "share/zav/lesson_editions").write_text(record)
    return bin_dir


def seed(dir):
    """Edition 1 as the drill leaves it: even units rotated, some changed by the learner."""
    files = {name: unit(int(name[4:-4]), "one", True) if name.startswith("UNIT")
             and int(name[4:-4]) % 2 == 0 and int(name[4:-4]) % 20 else data for name, data in ONE.items()}
    files["UNIT3.DAT"] = unit(3, "mine")                       # edited by hand
    files["UNIT302.DAT"] = unit(302, "imported")               # imported over
    files["set2.lst"] = SETS[2] + b'"320 My own unit"\r\n'     # a title added
    files["UNIT900.DAT"] = unit(900, "my own")                 # never shipped
    files.update(SETTINGS)
    dir.mkdir(parents=True, exist_ok=True)
    for name, data in files.items():
        (dir / name).write_bytes(data)
    return files


def expected_after(seeded):
    """Each unchanged file in edition 2 in the rotation it had; the rest as seeded."""
    out = dict(seeded)
    for name, data in seeded.items():
        if name not in ONE:
            continue
        if data == ONE[name]:
            out[name] = TWO[name]
        elif name.startswith("UNIT") and data == unit(int(name[4:-4]), "one", True):
            out[name] = unit(int(name[4:-4]), "two", True)
    return out


def contents(dir):
    """The files but the stamp and the replacement a killed writer may leave, named .NAME.*"""
    return {p.name: p.read_bytes() for p in dir.iterdir() if not p.name.startswith(".")}


class Editions(unittest.TestCase):
    def setUp(self):
        self.root = pathlib.Path(tempfile.mkdtemp())
        self.bin = install(self.root / "usr")
        self.env = {**os.environ, "HOME": str(self.root / "home"),
                    "XDG_DATA_HOME": str(self.root / "data")}
        self.learner = self.root / "data/zav"

    def tearDown(self):
        shutil.rmtree(self.root)

    def run_program(self, *args, cwd=None):
        return subprocess.run([str(self.bin / args[0]), *args[1:]], cwd=cwd or self.root,
                              env=self.env, capture_output=True, text=True, timeout=60)

    def test_zav_updates_exactly_the_unchanged_files_each_in_its_rotation(self):
        seeded = seed(self.learner)
        started = self.run_program("ZAV")
        self.assertEqual(started.returncode, 0, started.stderr)
        want = expected_after(seeded)
        want["UNIT11.DAT"] = TWO["UNIT11.DAT"]
        got = contents(self.learner)
        self.assertEqual(sorted(got), sorted(want))
        for name in want:
            self.assertEqual(got[name], want[name], name)
        updated = sum(want[n] != seeded[n] for n in seeded)
        self.assertEqual(updated, 45 + 2 - 3)
        self.assertEqual(started.stderr.splitlines(), [
            f"ZAV: lessons of edition 2: {updated} files updated; kept as you changed them: "
            "UNIT3.DAT, UNIT302.DAT, set2.lst "
            "(zav-units update --force UNIT3.DAT takes the new one)",
            f"PALIMO in {self.learner}"])
        # The next start says nothing; forcing takes the new edition of a kept one.
        self.assertEqual(self.run_program("ZAV").stderr, f"PALIMO in {self.learner}\n")
        forced = self.run_program("zav-units", "update", "--force", "3", cwd=self.learner)
        self.assertEqual(forced.returncode, 0, forced.stderr)
        self.assertEqual((self.learner / "UNIT3.DAT").read_bytes(), TWO["UNIT3.DAT"])
        self.assertIn("UNIT302.DAT: kept as changed here", forced.stdout)

    def test_a_current_directory_of_lessons_is_updated_too_and_check_changes_nothing(self):
        here = self.root / "mine"
        seeded = seed(here)
        checked = self.run_program("zav-units", "update", "--check", cwd=here)
        self.assertEqual(checked.returncode, 1)
        self.assertIn("UNIT1.DAT: would be updated to edition 2", checked.stdout)
        self.assertEqual(contents(here), seeded)
        self.assertFalse((here / ".zav-edition").exists())
        self.run_program("ZAV", cwd=here)
        self.assertEqual(contents(here), expected_after(seeded))  # nothing copied in here
        refused = self.run_program("zav-units", "update", "--force", "ZAV.DAT", cwd=here)
        self.assertEqual(refused.returncode, 1)
        self.assertIn("ZAV.DAT is not a shipped lesson file", refused.stderr)

    def test_a_kill_during_the_update_leaves_every_file_whole(self):
        dir = self.root / "killed"
        rng = random.Random(21)
        for attempt in range(25):
            shutil.rmtree(dir, ignore_errors=True)
            seeded = seed(dir)
            after = expected_after(seeded)
            process = subprocess.Popen([str(self.bin / "zav-units"), "--dir", str(dir), "update"],
                                       env=self.env, stdout=subprocess.DEVNULL)
            time.sleep(rng.uniform(0, 0.03))
            process.send_signal(signal.SIGKILL)
            process.wait()
            got = contents(dir)
            self.assertEqual(sorted(got), sorted(seeded), f"attempt {attempt}")
            for name, data in got.items():
                self.assertIn(data, (seeded[name], after[name]), f"{name}, attempt {attempt}")
            # The next update finishes the work and clears what the killed one left.
            self.run_program("zav-units", "--dir", str(dir), "update")
            self.assertEqual(contents(dir), after, f"attempt {attempt}")
            self.assertEqual([p.name for p in dir.glob(".*")], [".zav-edition"])


if __name__ == "__main__":
    unittest.main()

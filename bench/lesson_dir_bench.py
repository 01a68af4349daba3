#!/usr/bin/env python3
"""The size of the lesson directory, beside its floors. Usage:
bench/lesson_dir_bench.py BUILD LESSONS

zav-units list and check over 1,000 and 2,000 unit files, each the best of a few runs,
beside `wc -l` over the same files in the same run (linear: within 2x of it); PALIMO's
start-up to the title in a directory of the shipped lessons and 100,000 more unit files,
beside the same directory without them (flat: within 1.2x), medians of interleaved runs."""
import os, shutil, statistics, subprocess, sys, tempfile, time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import start_and_wait as sw  # noqa: E402

build, lessons = os.path.abspath(sys.argv[1]), sys.argv[2]
units = os.path.join(build, "zav-units")
RUNS = 11
ROUNDS = 21


def best_seconds(command, directory):
    best = float("inf")
    for _ in range(RUNS):
        began = time.perf_counter()
        subprocess.run(command, cwd=directory, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        best = min(best, time.perf_counter() - began)
    return best


def shipped_copy():
    directory = tempfile.mkdtemp(prefix="zav-dir-bench-")
    for name in os.listdir(lessons):
        shutil.copy(os.path.join(lessons, name), directory)
    return directory


def verbs_over_units(count):
    """(verb, ms, floor ms) for list and check over count unit files."""
    directory = shipped_copy()
    try:
        with open(os.path.join(lessons, "UNIT301.DAT"), "rb") as f:  # two lines, as above 100
            unit = f.read()
        names = []
        for n in range(1000, 1000 + count):
            names.append("UNIT%d.DAT" % n)
            with open(os.path.join(directory, names[-1]), "wb") as f:
                f.write(unit)
        names += [n for n in os.listdir(lessons) if n.upper().startswith("UNIT")]
        floor = best_seconds(["wc", "-l"] + names, directory)
        return [(verb, best_seconds([units, "--dir", ".", verb], directory), floor)
                for verb in ("list", "check")]
    finally:
        shutil.rmtree(directory)


def start_up(extra_files):
    """Median seconds to PALIMO's title in the shipped lessons with, and without, the
    extra empty unit files."""
    plain, crowded = shipped_copy(), shipped_copy()
    try:
        for n in range(1000, 1000 + extra_files):
            open(os.path.join(crowded, "UNIT%d.DAT" % n), "wb").close()
        palimo = [os.path.join(build, "PALIMO")]
        runs = {plain: [], crowded: []}
        for _ in range(ROUNDS):
            for directory in runs:
                runs[directory].append(sw.start_and_quit(palimo, directory, sw.TITLE, b"x\r")[0])
        return statistics.median(runs[crowded]), statistics.median(runs[plain])
    finally:
        shutil.rmtree(plain)
        shutil.rmtree(crowded)


def main():
    print("zav-units over the units of one directory (best of %d; floor: wc -l over the same "
          "files, this run)" % RUNS)
    print("%6s  %-5s  %9s  %9s  %6s" % ("units", "verb", "time ms", "floor ms", "ratio"))
    for count in (1000, 2000):
        for verb, seconds, floor in verbs_over_units(count):
            print("%6d  %-5s  %9.1f  %9.1f  %5.2fx" % (count, verb, seconds * 1000, floor * 1000,
                                                      seconds / floor))
    extra = 100_000
    crowded, plain = start_up(extra)
    print("\nPALIMO start-up to the title (median of %d interleaved runs): %.1f ms with %d more "
          "unit files, %.1f ms without: %.2fx" % (ROUNDS, crowded * 1000, extra, plain * 1000,
                                                 crowded / plain))


if __name__ == "__main__":
    main()

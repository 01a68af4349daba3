#!/usr/bin/env python3
"""zav-units progress over a generated ZAV.LOG: time and peak memory, beside the floor
of reading the same file once (wc -l) measured in the same run. A log ten times
smaller shows whether memory stays flat as the log grows (it should stream)."""
import os, random, shutil, sys, tempfile

from peak_time import measure

build, lessons = os.path.abspath(sys.argv[1]), sys.argv[2]
units = os.path.join(build, "zav-units")
RUNS = 5


def write_log(path, lines):
    rng = random.Random(20)
    unit_numbers = [str(n) for n in list(range(1, 11)) + list(range(301, 311)) + list(range(401, 411))]
    with open(path, "wb") as log:
        for k in range(lines):
            if k % 100 == 99:
                log.write(b"not a line of the log\r\n")
                continue
            day, second = divmod(k, 86400 // 60)
            stamp = "2026-%02d-%02dT%02d:%02d:00+01:00" % (
                1 + day // 28 % 12, 1 + day % 28, second // 60 % 24, second % 60)
            log.write(("%s %s %d %d %s\r\n" % (stamp, rng.choice(["en-es", "es-en"]), rng.randint(0, 20),
                                             rng.randint(0, 3), rng.choice(unit_numbers))).encode())


def main():
    directory = tempfile.mkdtemp(prefix="zav-progress-bench-")
    try:
        for name in os.listdir(lessons):
            shutil.copy(os.path.join(lessons, name), directory)
        rows = []
        for lines in (10000, 100000):
            write_log(os.path.join(directory, "ZAV.LOG"), lines)
            floor_time, floor_peak = measure(["wc", "-l", "ZAV.LOG"], directory, RUNS)
            for label, args in (("table", []), ("--json", ["--json"])):
                t, peak = measure([units, "progress"] + args, directory, RUNS)
                rows.append((lines, label, t, floor_time, peak, floor_peak))
        print("zav-units progress over ZAV.LOG (best of %d; floor: wc -l on the same log)" % RUNS)
        print("%8s  %-7s  %10s  %10s  %7s  %11s  %11s  %7s" % (
            "lines", "output", "time ms", "floor ms", "ratio", "peak KiB", "floor KiB", "ratio"))
        for lines, label, t, ft, peak, fpeak in rows:
            print("%8d  %-7s  %10.1f  %10.1f  %6.1fx  %11d  %11d  %6.1fx" % (
                lines, label, t * 1000, ft * 1000, t / ft, peak, fpeak, peak / fpeak))
    finally:
        shutil.rmtree(directory)


main()

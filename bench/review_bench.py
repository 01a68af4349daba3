#!/usr/bin/env python3
"""zav-units review and progress over a generated ANSWERS.LOG of 1,000,000 answers (ten
years of daily drills of the shipped units): time and peak memory, beside the floor of
reading the same file once (wc -l) measured in the same run; a log ten times smaller
shows whether memory stays flat as the log grows (it should hold one entry per item).
Then the time a drill spends recording its answers, beside the ZAV.LOG line it adds."""
import datetime, os, random, shutil, subprocess, sys, tempfile

from peak_time import measure

build, lessons = os.path.abspath(sys.argv[1]), sys.argv[2]
units = os.path.join(build, "zav-units")
recording = os.path.join(build, "bench", "answer_recording")
RUNS = 3
DRILLS = 200


def shipped_items(directory):
    """(unit, english, spanish) of every item of the unit files, as bytes."""
    items = []
    for name in sorted(os.listdir(directory)):
        if not (name.startswith("UNIT") and name.endswith(".DAT")):
            continue
        lines = open(os.path.join(directory, name), "rb").read().split(b"\r\n")
        if lines and lines[-1] == b"":
            lines.pop()
        step = 3 if len(lines) > 55 else 2
        for k in range(0, len(lines) - 1, step):
            items.append((name[4:-4].encode(), lines[k], lines[k + 1]))
    return items


def escaped(text):
    return b"".join(b"\\%02X" % c if c < 32 or c == 127 or c == 92 else bytes([c]) for c in text)


def write_log(path, answers, items):
    """Drills of 20 items spread evenly over ten years, one answer in five wrong, and a
    line in a thousand junk."""
    rng = random.Random(22)
    start = datetime.datetime(2016, 12, 21, 9, 0)
    per_day = answers / 3650
    with open(path, "wb") as log:
        for k in range(0, answers, 20):
            when = start + datetime.timedelta(days=int(k / per_day), minutes=k % 600)
            stamp = when.strftime("%Y-%m-%dT%H:%M:%S+01:00").encode()
            first = rng.randrange(0, len(items) - 20)
            for unit, english, spanish in items[first:first + 20]:
                if rng.random() < 0.001:
                    log.write(b"not a line of the log\r\n")
                    continue
                log.write(b"\t".join([stamp, b"en-es", b"wrong" if rng.random() < 0.2 else b"right", unit,
                                      escaped(english), escaped(spanish)]) + b"\r\n")


def main():
    directory = tempfile.mkdtemp(prefix="zav-review-bench-")
    try:
        for name in os.listdir(lessons):
            shutil.copy(os.path.join(lessons, name), directory)
        items = shipped_items(directory)
        rows = []
        for answers in (100000, 1000000):
            write_log(os.path.join(directory, "ANSWERS.LOG"), answers, items)
            floor_time, floor_peak = measure(["wc", "-l", "ANSWERS.LOG"], directory, RUNS)
            for label, args in (("review", ["review", "--force"]), ("progress", ["progress"]),
                                ("--json", ["progress", "--json"])):
                t, peak = measure([units] + args, directory, RUNS)
                rows.append((answers, label, t, floor_time, peak, floor_peak))
        print("zav-units over ANSWERS.LOG, %d distinct items (best of %d; floor: wc -l on the same log)"
              % (len(set(i[1:] for i in items)), RUNS))
        print("%8s  %-8s  %10s  %10s  %7s  %11s  %11s  %7s" % (
            "answers", "verb", "time ms", "floor ms", "ratio", "peak KiB", "floor KiB", "ratio"))
        for answers, label, t, ft, peak, fpeak in rows:
            print("%8d  %-8s  %10.1f  %10.1f  %6.1fx  %11d  %11d  %6.1fx" % (
                answers, label, t * 1000, ft * 1000, t / ft, peak, fpeak, peak / fpeak))

        os.remove(os.path.join(directory, "ANSWERS.LOG"))
        out = subprocess.run([recording, "1", str(DRILLS)], cwd=directory, check=True, capture_output=True,
                             text=True).stdout
        figures = dict(line.split() for line in out.splitlines())
        note, keep, zav_log = (float(figures[k]) for k in ("note_us_per_item", "keep_us_per_drill",
                                                           "zav_log_us_per_drill"))
        print()
        print("Recording a drill's answers (median of %d drills of 20 items, on the bench's disk)" % DRILLS)
        print("  noting an answer:        %8.1f us per item" % note)
        print("  keeping 20 in one write: %8.1f us per drill (%.1f us per item)" % (keep, keep / 20))
        print("  in all:                  %8.1f us per item, limit 1000; %.2fx the ZAV.LOG line of %.1f us"
              % (note + keep / 20, keep / zav_log, zav_log))
    finally:
        shutil.rmtree(directory)


main()

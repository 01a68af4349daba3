#!/usr/bin/env python3
"""Runs the real PALIMO on a pseudo-terminal of 80x25 and prints its figures:
start-up to the title, bytes sent for one typed key and for a whole screen change,
processor time while waiting at a prompt, memory over many trips to the main menu,
processor time in the reward delay of one correct answer."""
import os, shutil, sys, tempfile, time

import pty_program
from pty_program import drain, read_until

build, lessons = sys.argv[1], sys.argv[2]
TICKS = os.sysconf("SC_CLK_TCK")


def start(directory):
    return pty_program.start(build, directory)


def cpu_seconds(pid):
    fields = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def rss_kib(pid):
    for line in open("/proc/%d/status" % pid):
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    return 0


def first_answer(unit_file):
    """What to type for the first item: its Spanish line without its note, as UTF-8."""
    spanish = open(unit_file, "rb").read().split(b"\r\n")[1]
    cut = spanish.find(b"(", 1)
    if cut > 0:
        spanish = spanish[:cut]
    return spanish.rstrip(b" ").decode("cp437").encode("utf-8")


def main():
    work = tempfile.mkdtemp(prefix="zav-bench-")
    for name in os.listdir(lessons):
        shutil.copy(os.path.join(lessons, name), work)
    with open(os.path.join(work, "ZAV.DAT"), "wb") as f:
        f.write(b'7,0,20,33,"E"\r\n')
    rows = []
    began = time.monotonic()
    pid, fd = start(work)
    read_until(fd, b"Press ENTER to continue")
    rows.append(("start-up to the title screen drawn", "%.1f ms" % ((time.monotonic() - began) * 1000)))
    drain(fd)

    before = cpu_seconds(pid)
    time.sleep(2.0)
    rows.append(("processor time in 2 s waiting at a prompt", "%.3f s" % (cpu_seconds(pid) - before)))

    os.write(fd, b"a")
    rows.append(("bytes sent for one typed key", "%d" % len(drain(fd))))
    os.write(fd, b"\x7f\r")
    rows.append(("bytes sent for a full screen change (title to menu)", "%d" % len(drain(fd))))

    rss_before = rss_kib(pid)
    for i in range(10000):
        os.write(fd, b"m\r")
        if i % 50 == 0:
            drain(fd, 0.01)
    drain(fd, 1.0)  # an identical redraw sends nothing, so wait for quiet
    rows.append(("resident memory before 10,000 trips to the main menu", "%d KiB" % rss_before))
    rows.append(("resident memory after them", "%d KiB" % rss_kib(pid)))

    # One correct answer: the reward stays for flash_control 20, 6 s of idle counts.
    pty_program.to_unit(fd, 1)
    read_until(fd, b"Enter Translation")
    drain(fd)
    answered = time.monotonic()
    os.write(fd, first_answer(os.path.join(work, "UNIT1.DAT")) + b"\r")
    if b"Enter R or S" in drain(fd, 0.5):  # else the reward is drawn and its delay runs
        raise SystemExit("the first answer was not accepted")
    before = cpu_seconds(pid)
    time.sleep(3.0)
    cpu = cpu_seconds(pid) - before
    if drain(fd, 0.01):
        raise SystemExit("the reward delay ended before its processor time was measured")
    rows.append(("processor time in 3 s of a reward delay", "%.3f s" % cpu))
    read_until(fd, b"Enter Translation")
    rows.append(("reward delay, flash_control 20 (6 s of 0.3 ms counts)",
                 "%.2f s" % (time.monotonic() - answered)))

    os.write(fd, b"x\r")
    drain(fd)
    os.waitpid(pid, 0)
    shutil.rmtree(work)

    width = max(len(r[0]) for r in rows)
    print("%-*s  %s" % (width, "figure", "value"))
    print("-" * width + "  " + "-" * 12)
    for name, value in rows:
        print("%-*s  %s" % (width, name, value))


if __name__ == "__main__":
    main()

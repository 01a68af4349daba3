#!/usr/bin/env python3
"""Runs the real PALIMO on a pseudo-terminal of 80x25 and prints how long it takes to end
after Ctrl+C and after SIGTERM: at a prompt (the floor: the key loop is already
waiting for that key), during a reward delay of 30 s and during a tune at music speed 1.
Each figure is the median of several runs, with its ratio to the floor of the same run."""
import os, select, shutil, signal, statistics, sys, tempfile, time

import pty_program
from pty_program import drain, read_until

build = os.path.abspath(sys.argv[1])
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 5
ITEMS = 20


def start(directory):
    return pty_program.start(build, directory, HOME=directory)


# Lines that share no cell with the one before, so the terminal is sent each whole.
def english(k):
    return bytes([ord("A") + k]) * 8


def spanish(k):
    return bytes([ord("a") + k]) * 8


def workdir(flash, speed):
    work = tempfile.mkdtemp(prefix="zav-stop-bench-")
    with open(os.path.join(work, "UNIT3.DAT"), "wb") as f:
        for k in range(ITEMS):
            f.write(english(k) + b"\r\n" + spanish(k) + b"\r\n")
    with open(os.path.join(work, "ZAV.DAT"), "wb") as f:
        f.write(b'7,0,%d,%d,"E"\r\n' % (flash, speed))
    return work


def to_first_item(fd):
    read_until(fd, b"Press ENTER to continue")
    os.write(fd, b"\r")
    read_until(fd, b"Select by Number")
    pty_program.to_unit(fd, 3)
    read_until(fd, english(0))


def at_prompt(fd):
    read_until(fd, b"Press ENTER to continue")
    drain(fd)


def in_reward_delay(fd):
    to_first_item(fd)
    os.write(fd, spanish(0) + b"\r")
    read_until(fd, b"ZZZZ")
    drain(fd, 0.5)  # the reward and the answer are drawn; the delay runs


def in_tune(fd):
    to_first_item(fd)
    for k in range(ITEMS):
        if k > 0:
            read_until(fd, english(k))
        if k < 15:
            os.write(fd, spanish(k) + b"\r")
        else:  # no answer: the answer is shown, then ENTER goes on
            os.write(fd, b"\r")
            read_until(fd, spanish(k))
            os.write(fd, b"\r")
    read_until(fd, b"Su marca es 15")
    os.write(fd, b"\r")
    read_until(fd, b"Skip the music")
    os.write(fd, b"\r")
    drain(fd, 0.5)  # the score screen stays while the tune plays


def time_to_exit(place, flash, speed, how):
    work = workdir(flash, speed)
    pid, fd = start(work)
    try:
        place(fd)
        began = time.monotonic()
        if how == "Ctrl+C":
            os.write(fd, b"\x03")
        else:
            os.kill(pid, signal.SIGTERM)
        while os.waitpid(pid, os.WNOHANG) == (0, 0):
            try:  # what it writes while leaving, so it never blocks on a full terminal
                if select.select([fd], [], [], 0.001)[0]:
                    os.read(fd, 65536)
            except OSError:
                pass
            if time.monotonic() - began > 60:
                os.kill(pid, signal.SIGKILL)
                os.waitpid(pid, 0)
                return float("inf")
        return time.monotonic() - began
    finally:
        os.close(fd)
        shutil.rmtree(work)


def main():
    places = [("at a prompt (floor)", at_prompt, 0, 33),
              ("during a reward delay of 30 s", in_reward_delay, 100, 33),
              ("during a tune at music speed 1", in_tune, 0, 1)]
    rows = []
    for how in ("Ctrl+C", "SIGTERM"):
        floor = None
        for name, place, flash, speed in places:
            median = statistics.median(time_to_exit(place, flash, speed, how) for _ in range(RUNS))
            floor = floor or median
            if median == float("inf"):
                rows.append(("%s to exit %s" % (how, name), "over 60 s", "-"))
            else:
                rows.append(("%s to exit %s" % (how, name), "%.1f ms" % (median * 1000),
                             "%.2f" % (median / floor)))
    width = max(len(r[0]) for r in rows)
    print("%-*s  %-10s  %s" % (width, "stop (median of %d runs)" % RUNS, "value", "x floor"))
    print("-" * width + "  " + "-" * 10 + "  " + "-" * 7)
    for name, value, ratio in rows:
        print("%-*s  %-10s  %s" % (width, name, value, ratio))


main()

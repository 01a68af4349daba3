#!/usr/bin/env python3
"""What the editions check costs. Usage: bench/editions_bench.py BUILD

ZAV to the title in an up-to-date lesson directory of 45 units, installed with the record
of editions (the check runs and finds its stamp) and installed without shipped lessons
(nothing is checked, as before editions), medians of interleaved runs; then bringing 45
units of an earlier edition to the current one with `zav-units update`, and ZAV to the
title in such a directory (check and update), medians. Directories on the disk of the
build tree, so each replacement pays its flush as on a learner's disk."""
import os, pty, shutil, statistics, struct, subprocess, sys, tempfile, time, fcntl, termios

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "tools"))
import make_editions  # noqa: E402
from pty_program import read_until  # noqa: E402

BUILD = os.path.abspath(sys.argv[1])
ROUNDS = 41
UNITS = [*range(1, 16), *range(301, 316), *range(401, 416)]


def unit(number, tag):
    lines = []
    for k in range(1, 21):
        lines += [f"English phrase {k} of {number} {tag}", f"Spanish phrase {k} {tag}"]
        if number <= 100:
            lines.append(f"phonetic {k}")
    return "".join(line + "\r\n" for line in lines).encode()


def edition(tag):
    files = {f"UNIT{n}.DAT": unit(n, tag) for n in UNITS}
    files.update({f"set{s}.lst": f"1 Titles of set {s} {tag}\r\n".encode() for s in (1, 2, 3)})
    return files


def install(root, with_lessons):
    bin_dir = os.path.join(root, "bin")
    os.makedirs(bin_dir)
    for program in ("ZAV", "PALIMO", "NOTAS2"):
        shutil.copy(os.path.join(BUILD, program), bin_dir)
    if with_lessons:
        lessons = os.path.join(root, "share/zav/lessons")
        os.makedirs(lessons)
        for name, data in NEW.items():
            open(os.path.join(lessons, name), "wb").write(data)
        h = make_editions.fnv1a64
        record = make_editions.record_text(2, {n: h(d) for n, d in NEW.items()},
                                           {n: {h(d)} for n, d in OLD.items()})
        open(os.path.join(root, "share/zav/lesson_editions"), "w").write(record)
    return os.path.join(bin_dir, "ZAV")


def fill(directory, files):
    shutil.rmtree(directory, ignore_errors=True)
    os.makedirs(directory)
    for name, data in {**files, "ZAV.DAT": b'7,0,5,33,"E"\r\n'}.items():
        open(os.path.join(directory, name), "wb").write(data)


def to_title(zav, directory):
    """Seconds from starting ZAV to the title drawn; then quits with X."""
    began = time.monotonic()
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(directory)
        env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
        os.execve(zav, ["ZAV"], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    read_until(fd, b"Press ENTER to continue")
    seconds = time.monotonic() - began
    os.write(fd, b"x\r")
    try:
        while os.read(fd, 65536):
            pass
    except OSError:
        pass
    os.waitpid(pid, 0)
    os.close(fd)
    return seconds


OLD, NEW = edition("one"), edition("two")


def main():
    work = tempfile.mkdtemp(prefix="zav-editions-bench-", dir=BUILD)
    try:
        checked = install(os.path.join(work, "checked"), True)
        unchecked = install(os.path.join(work, "unchecked"), False)
        units = os.path.join(os.path.dirname(checked), "zav-units")
        shutil.copy(os.path.join(BUILD, "zav-units"), units)
        current = os.path.join(work, "current")
        fill(current, NEW)
        to_title(checked, current)  # the first start looks and leaves its stamp
        times = {checked: [], unchecked: []}
        for _ in range(ROUNDS):
            for zav in times:
                times[zav].append(to_title(zav, current))
        with_check, without = (statistics.median(times[z]) * 1000 for z in (checked, unchecked))

        old = os.path.join(work, "old")
        update_ms, zav_update_ms = [], []
        for _ in range(11):
            fill(old, OLD)
            began = time.monotonic()
            subprocess.run([units, "--dir", old, "update"], check=True, stdout=subprocess.DEVNULL)
            update_ms.append((time.monotonic() - began) * 1000)
            if open(os.path.join(old, "UNIT1.DAT"), "rb").read() != NEW["UNIT1.DAT"]:
                raise SystemExit("zav-units update did not bring UNIT1.DAT to edition 2")
            fill(old, OLD)
            zav_update_ms.append(to_title(checked, old) * 1000)
    finally:
        shutil.rmtree(work)

    print(f"Editions (45 units; medians of {ROUNDS} interleaved starts, 11 updates)")
    rows = [("ZAV to the title, up to date, check with its stamp", f"{with_check:.2f} ms",
             f"{with_check / without:.3f}"),
            ("ZAV to the title, nothing checked (as before)", f"{without:.2f} ms", "1.000"),
            ("zav-units update: 45 units, 3 set lists to edition 2",
             f"{statistics.median(update_ms):.1f} ms", ""),
            ("ZAV to the title, those 48 files updated first",
             f"{statistics.median(zav_update_ms):.1f} ms", f"{statistics.median(zav_update_ms) / without:.2f}")]
    print(f"  {'':58}  {'time':>9}  {'ratio':>6}")
    for what, value, ratio in rows:
        print(f"  {what:58}  {value:>9}  {ratio:>6}")


if __name__ == "__main__":
    main()

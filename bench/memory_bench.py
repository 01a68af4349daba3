#!/usr/bin/env python3
"""Peak memory of loading a 60 MB unit file and of its rotation rewrite, as a multiple
of the file's size; the floor is one copy of the file (1.00)."""
import os, shutil, subprocess, sys, tempfile

build = os.path.abspath(sys.argv[1])
LINES, LINE_BYTES = 60, 1_000_000  # 60 lines of a three-line unit, CR LF included


def main():
    subprocess.run(["cmake", "--build", build, "--target", "unit_memory"], check=True,
                   stdout=subprocess.DEVNULL)
    work = tempfile.mkdtemp(prefix="zav-memory-")
    try:
        lines = [bytes([65 + k % 26]) * (LINE_BYTES - 2) for k in range(LINES)]
        with open(os.path.join(work, "UNIT5.DAT"), "wb") as f:
            f.write(b"".join(line + b"\r\n" for line in lines))
        size = LINES * LINE_BYTES
        kib = {}
        for args in (["read", "5"], ["5"]):
            out = subprocess.run([os.path.join(build, "bench", "unit_memory")] + args, cwd=work,
                                 capture_output=True, text=True, check=True).stdout
            rows = dict(row.split() for row in out.split("\n") if row)
            start = int(rows.pop("start"))
            kib.update({step: int(value) - start for step, value in rows.items()})
        with open(os.path.join(work, "UNIT5.DAT"), "rb") as f:
            rotated = lines[30:] + lines[:30]
            if f.read() != b"".join(line + b"\r\n" for line in rotated):
                raise SystemExit("the rewrite did not write the rotated unit")
    finally:
        shutil.rmtree(work)
    print("memory (a 60 MB unit file, peak resident memory above the program's start)")
    print("%-28s %10s %16s" % ("", "MB", "x file size"))
    print("%-28s %10.1f %16.2f" % ("floor: one copy of the file", size / 1e6, 1.0))
    labels = {"read": "the unit file reader alone", "loaded": "loading the lesson",
              "rewritten": "loading and rewriting"}
    for step, label in labels.items():
        extra = kib[step] * 1024
        print("%-28s %10.1f %16.2f" % (label, extra / 1e6, extra / size))


main()

#!/usr/bin/env python3
"""Fails when a library calls or uses what only a library it does not link defines.

A static library may leave a name undefined that a library above it defines: the
programs still link, since the linker finds it further up the line, and the layers
are quietly crossed. Each argument is NAME=ARCHIVE=LINKED,LINKED,... where the linked
libraries are all that NAME reaches, directly or through the others.
With --sources=DIR, an include by a relative path ("../shell/run.h") anywhere in DIR's
C++ files fails too: it would find a header past the include links of the libraries.
"""
import os
import re
import subprocess
import sys

STRONG = set("TDBRGS")  # defined here, not weak and not common


def symbols(archive):
    """The names an archive defines strongly, and those it uses but leaves undefined."""
    out = subprocess.run(["nm", "-P", "-g", archive], check=True, capture_output=True,
                         text=True).stdout
    defined, used, weak = set(), set(), set()
    for line in out.splitlines():
        fields = line.split()
        if len(fields) < 2 or line.endswith(":"):
            continue  # an archive member's heading
        name, kind = fields[0], fields[1]
        if kind == "U":
            used.add(name)
        elif kind in STRONG:
            defined.add(name)
        else:
            weak.add(name)
    return defined, used - defined - weak


def demangled(name):
    return subprocess.run(["c++filt", name], capture_output=True, text=True).stdout.strip()


RELATIVE_INCLUDE = re.compile(r'^\s*#\s*include\s*"(\.\.?/[^"]*)"')


def relative_includes(root):
    """Each include by a relative path in the C++ files under root (build trees aside)."""
    found = []
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = [d for d in subfolders if not d.startswith((".", "build"))]
        for file in files:
            if not file.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, file)
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    if match := RELATIVE_INCLUDE.match(line):
                        found.append(f"{os.path.relpath(path, root)}:{number} includes "
                                     f"{match.group(1)} by a relative path; name it from the "
                                     f"repository's root, through a library it links")
    return found


def main(arguments):
    libraries = {}
    crossings = []
    for argument in arguments:
        if argument.startswith("--sources="):
            crossings += relative_includes(argument.split("=", 1)[1])
            continue
        name, archive, linked = argument.split("=")
        libraries[name] = (archive, set(filter(None, linked.split(","))))
    tables = {name: symbols(archive) for name, (archive, _) in libraries.items()}
    for name, (_, linked) in libraries.items():
        for other, (defined, _) in tables.items():
            if other == name or other in linked:
                continue
            for symbol in sorted(tables[name][1] & defined):
                crossings.append(f"{name} uses {demangled(symbol)}, defined in {other}, "
                                 f"which {name} does not link")
    for line in crossings:
        print(line, file=sys.stderr)
    return 1 if crossings else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

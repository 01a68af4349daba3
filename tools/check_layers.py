#!/usr/bin/env python3
"""Fails when a library calls or uses what only a library it does not link defines.

A static library may leave a name undefined that a library above it defines: the
programs still link, since the linker finds it further up the line, and the layers
are quietly crossed. Each argument is NAME=ARCHIVE=LINKED,LINKED,... where the linked
libraries are all that NAME reaches, directly or through the others.
"""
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


def main(arguments):
    libraries = {}
    for argument in arguments:
        name, archive, linked = argument.split("=")
        libraries[name] = (archive, set(filter(None, linked.split(","))))
    tables = {name: symbols(archive) for name, (archive, _) in libraries.items()}
    crossings = []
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

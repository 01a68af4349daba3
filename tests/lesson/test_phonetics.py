#!/usr/bin/env python3
"""The phonetic line of the set-1 generator against words said by the
guide's keys. Exit status 1 when a word comes out otherwise."""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
from make_lessons import phonetic_line  # noqa: E402

CASES = [
    # d: th between vowels and at the end of a word, d elsewhere
    ("nada", "nah-thah"),
    ("usted", "Us-teth"),
    ("ciudad", "syU-thahth"),
    ("adiós", "ah-thyOs"),
    ("donde", "dOn-dA"),
    ("caldo", "kahl-dO"),
    ("padre", "pah-drA"),
    ("verdad", "Ber-dahth"),
    # the other letter rules, unchanged by the d rule
    ("perro rojo", "pe-rrO rrO-hO"),
    ("hablo", "ah-blO"),
    ("cena", "sA-nah"),
    ("mucho gusto", "mU-chO gUs-tO"),
    ("reunión", "rrA-U-nyOn"),
    ("está usted", "es-tah - Us-teth"),
    ("¿Dónde está, usted?", "dOn-dA - es-tah Us-teth"),
]


def main():
    failed = False
    for spanish, expected in CASES:
        got = phonetic_line(spanish)
        if got != expected:
            print(f"{spanish!r}: {got!r}, expected {expected!r}")
            failed = True
    print(f"{len(CASES)} lines checked, {'FAILED' if failed else 'all good'}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

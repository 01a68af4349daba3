#!/usr/bin/env python3
"""tools/check_lessons.py on small unit files (an item asked again with another answer or another
note, the letters an English line may hold). Exit status 1 when a case comes out otherwise."""

import pathlib
import subprocess
import sys
import tempfile

TOOLS = pathlib.Path(__file__).resolve().parents[2] / "tools"

CHECKER = TOOLS / "check_lessons.py"


def unit_bytes(first_items):
    """A two-line unit: the given items, then fillers that repeat nothing."""
    items = list(first_items)
    items += [(f"Filler {len(items) + k}.", f"Relleno {len(items) + k}.")
              for k in range(20 - len(items))]
    return b"".join(line.encode("cp437") + b"\r\n" for item in items for line in item)


# name, items of unit 301, items of unit 302, wanted result, text wanted in the output
CHECKER_CASES = [
    ("the same item twice", [("I am tired.", "Estoy cansado.")],
     [("I am tired.", "Estoy cansado.")], True, ""),
    ("one English prompt, two Spanish answers", [("I am tired.", "Estoy cansado.")],
     [("I am tired.", "Estoy cansada.")], False, "UNIT302.DAT item 1: 'I am tired.'"),
    ("one Spanish prompt, two English answers", [("It is hot.", "Hace calor.")],
     [("The weather is hot.", "Hace calor.")], False, "but 'It is hot.' in UNIT301.DAT item 1"),
    # The English prompt has one answer once the note is cut; asked the other way, one
    # place shows the note and the other does not.
    ("answers that differ only in the note cut off", [("Good evening.", "Buenas noches. (greeting)")],
     [("Good evening.", "Buenas noches.")], False,
     "UNIT302.DAT item 1: 'Buenas noches.' answered 'Good evening.' has the note 'none' here "
     "but '(greeting)' in UNIT301.DAT item 1"),
    ("prompts that differ in their note", [("We are tired.", "Estamos cansados.")],
     [("We are tired. (fem.)", "Estamos cansadas.")], True, ""),
    ("one item with its note in one place only", [("Is the bus here? (verb first)", "¿Está aquí el autobús?")],
     [("Is the bus here?", "¿Está aquí el autobús?")], False, "has the note 'none' here"),
    ("one item with one note in both places", [("I am sick.", "Estoy enfermo. (use sick)")],
     [("I am sick.", "Estoy enfermo. (use sick)")], True, ""),
    ("a Spanish word in the note of an English line", [("I am happy. (use contento)", "Estoy contento.")],
     [], True, ""),
    ("a Spanish letter in the English answer", [("I am happy in Panamá.", "Estoy contento en Panamá.")],
     [], False, "not allowed here"),
]


def run_case(first, second):
    with tempfile.TemporaryDirectory() as directory:
        paths = []
        for number, items in ((301, first), (302, second)):
            path = pathlib.Path(directory) / f"UNIT{number}.DAT"
            path.write_bytes(unit_bytes(items))
            paths.append(str(path))
        done = subprocess.run([sys.executable, str(CHECKER), *paths],
                              capture_output=True, text=True)
        return done.returncode == 0, done.stdout


def failures():
    for name, first, second, want_pass, want_text in CHECKER_CASES:
        passed, output = run_case(first, second)
        if passed != want_pass or want_text not in output:
            yield f"{name}: {'passed' if passed else 'refused'}, output:\n{output}"


def main():
    found = list(failures())
    for f in found:
        print(f)
    print(f"{len(CHECKER_CASES)} cases, {len(found)} failed")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Build the shipped lesson files from their UTF-8 sources.

Sources live in lessons-src/setN/: UNITn.txt (one item per block of lines,
blocks separated by empty lines) and titles.txt (one unit title a line).
A block holds the English line and the Spanish line; an optional third line
"= ..." replaces the phonetic line that is otherwise derived from the
Spanish line. Lines starting with "#" are comments.

Output goes to lessons/: UNITn.DAT and setN.lst, code page 437, CR LF after
every line. Units 100 and below get a phonetic line per item (three-line
units); units above 100 get two lines per item. The output depends only on
the sources, so running it twice gives the same bytes.

Usage: tools/make_lessons.py [--check] [SETDIR ...]
  (default: every lessons-src/set*; --check writes nothing and fails when a
  shipped file differs from what its source gives)
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "lessons-src"
OUT = ROOT / "lessons"

STRONG = set("aeoáéóíú")
VOWELS = set("aeiouáéíóúü")
ACCENT_FREE = str.maketrans("áéíóúü", "aeiouu")
FRONT = set("eéií")

# Words whose spelling does not follow the letter rules below.
WORD_KEYS = {
    "reunión": "rrA-U-nyOn",   # e and u are said apart
}


# ---------------------------------------------------------------- phonetics
#
# The phonetic line uses the keys of the program's phonetic guide:
# A E I O U are the English letter names, ah, e as in bet, B hard b, b soft
# b, r a single tap, rr a trill, th the soft d, other keys English letters.
# Syllables are joined by "-", words by a blank, and " - " joins two words
# where the vowel ending one blends with the vowel starting the next.

class Unit:
    """One sound of a word: a consonant key or a vowel letter."""

    def __init__(self, kind, base, key=""):
        self.kind = kind      # "C" or "V"
        self.base = base      # letter class used by the syllable rules
        self.key = key        # consonant key (resolved later for b and r)

    def strong(self):
        return self.kind == "V" and self.base in STRONG


def sound_units(word):
    units = []
    i = 0
    w = word
    n = len(w)

    def nxt(k=1):
        return w[i + k] if i + k < n else ""

    while i < n:
        c = w[i]
        two = w[i:i + 2]
        if two == "ch":
            units.append(Unit("C", "ch", "ch")); i += 2; continue
        if two == "ll":
            units.append(Unit("C", "y", "y")); i += 2; continue
        if two == "rr":
            units.append(Unit("C", "rr", "rr")); i += 2; continue
        if two == "qu":
            units.append(Unit("C", "k", "k")); i += 2; continue
        if two == "gu" and nxt(2) in FRONT and nxt(2):
            units.append(Unit("C", "g", "g")); i += 2; continue
        if c in VOWELS:
            units.append(Unit("V", c)); i += 1; continue
        if c == "c":
            soft = nxt() in FRONT and nxt()
            if soft and units and units[-1].key == "s":
                i += 1      # "sc" before e or i is one s sound
                continue
            units.append(Unit("C", "k", "s" if soft else "k"))
        elif c == "g":
            units.append(Unit("C", "g", "h" if nxt() in FRONT and nxt() else "g"))
        elif c == "j":
            units.append(Unit("C", "h", "h"))
        elif c == "h":
            pass  # always silent
        elif c == "ñ":
            units.append(Unit("C", "ny", "ny"))
        elif c == "z":
            units.append(Unit("C", "s", "s"))
        elif c == "x":
            if i > 0 and nxt() in VOWELS and nxt():
                units.append(Unit("C", "g", "g"))
            units.append(Unit("C", "s", "s"))
        elif c in "bv":
            units.append(Unit("C", "b"))
        elif c == "r":
            units.append(Unit("C", "r"))
        elif c == "y":
            if nxt() in VOWELS and nxt():
                units.append(Unit("C", "y", "y"))
            else:
                units.append(Unit("V", "i"))
        elif c.isalpha():
            units.append(Unit("C", c, c))
        else:
            raise ValueError(f"no key for {c!r} in {word!r}")
        i += 1

    # b/v are hard at the start of a word and after m or n; r is a trill at
    # the start of a word and after n, l or s; d is th between vowels and
    # at the end of a word.
    for k, u in enumerate(units):
        prev = units[k - 1].key if k else None
        if u.kind == "C" and u.base == "b":
            u.key = "B" if prev in (None, "m", "n") else "b"
        elif u.kind == "C" and u.base == "r":
            u.key = "rr" if prev in (None, "n", "l", "s") else "r"
        elif u.kind == "C" and u.base == "d":
            after = units[k + 1] if k + 1 < len(units) else None
            between_vowels = k and units[k - 1].kind == "V" and after and after.kind == "V"
            if between_vowels or after is None:
                u.key = "th"
    return units


def inseparable(a, b):
    return a.base in ("b", "k", "f", "g", "p", "d", "t") and b.base == "r" and b.key == "r" \
        or a.base in ("b", "k", "f", "g", "p", "t") and b.base == "l"


def syllables(units):
    """Split the units of a word into syllables: (onset, nucleus, coda)."""
    nuclei = []       # lists of vowel units
    gaps = [[]]       # consonants before, between and after the nuclei
    for u in units:
        if u.kind == "V":
            if nuclei and not gaps[-1] and not (nuclei[-1][-1].strong() and u.strong()):
                nuclei[-1].append(u)
            else:
                nuclei.append([u])
                gaps.append([])
        else:
            gaps[-1].append(u)
    if not nuclei:
        raise ValueError("word without a vowel")
    onsets = [gaps[0]] + [None] * (len(nuclei) - 1)
    codas = [None] * len(nuclei)
    for k in range(1, len(nuclei)):
        g = gaps[k]
        if len(g) <= 1:
            cut = 0
        elif len(g) == 2:
            cut = 0 if inseparable(g[0], g[1]) else 1
        elif len(g) == 3:
            cut = 1 if inseparable(g[1], g[2]) else 2
        else:
            cut = len(g) - 2
        codas[k - 1] = g[:cut]
        onsets[k] = g[cut:]
    codas[-1] = gaps[-1]
    return list(zip(onsets, nuclei, codas))


def vowel_keys(nucleus, closed):
    """Keys of one vowel group; closed: the syllable ends in a consonant
    (or is followed by a trilled rr, which opens e the same way)."""
    letters = [v.base.translate(ACCENT_FREE) for v in nucleus]
    main = next((k for k, v in enumerate(nucleus) if v.strong()), len(nucleus) - 1)
    out = "".join("y" if l == "i" else "w" for l in letters[:main])
    v = letters[main]
    after = letters[main + 1:]
    glide = after[0] if after else ""
    if v == "a":
        out += {"i": "I", "u": "ow"}.get(glide, "ah")
    elif v == "e":
        out += {"i": "A", "u": "eU"}.get(glide, "e" if closed else "A")
    elif v == "o":
        out += {"i": "Oy", "u": "Ow"}.get(glide, "O")
    elif v == "i":
        out += "E"
    else:
        out += "U"
    return out


def word_keys(word):
    low = word.lower()
    if low in WORD_KEYS:
        return WORD_KEYS[low]
    parts = []
    sylls = syllables(sound_units(low))
    for k, (onset, nucleus, coda) in enumerate(sylls):
        trill_next = k + 1 < len(sylls) and sylls[k + 1][0][:1] \
            and sylls[k + 1][0][0].base == "rr"
        parts.append("".join(u.key for u in onset)
                     + vowel_keys(nucleus, bool(coda) or bool(trill_next))
                     + "".join(u.key for u in coda))
    return "-".join(parts)


def starts_with_vowel(word):
    u = sound_units(word.lower())
    return bool(u) and u[0].kind == "V"


def ends_with_vowel(word):
    u = sound_units(word.lower())
    return bool(u) and u[-1].kind == "V"


def phonetic_line(spanish):
    # Words and what stands between them; vowels do not blend across a
    # punctuation mark, where the speaker pauses.
    pieces = re.split(r"([a-záéíóúüñA-ZÁÉÍÓÚÜÑ]+)", strip_note(spanish))
    out = ""
    for k in range(1, len(pieces), 2):
        w = pieces[k]
        if k > 1:
            prev, gap = pieces[k - 2], pieces[k - 1]
            blend = gap == " " and ends_with_vowel(prev) and starts_with_vowel(w)
            out += " - " if blend else " "
        out += word_keys(w)
    return out


def strip_note(line):
    """The answer the program keeps: cut at the first "(" after the first
    character, then trailing blanks removed."""
    p = line.find("(", 1)
    if p >= 0:
        line = line[:p]
    return line.rstrip(" ")


# ---------------------------------------------------------------- sources

def read_blocks(path):
    blocks, cur = [], []
    for raw in path.read_text(encoding="utf-8").splitlines():
        line = raw.rstrip("\n")
        if line.startswith("#"):
            continue
        if not line.strip():
            if cur:
                blocks.append(cur)
                cur = []
            continue
        cur.append(line)
    if cur:
        blocks.append(cur)
    return blocks


def unit_lines(path, number):
    blocks = read_blocks(path)
    if len(blocks) != 20:
        raise SystemExit(f"{path}: {len(blocks)} items, 20 wanted")
    lines = []
    for b in blocks:
        if len(b) not in (2, 3) or (len(b) == 3 and not b[2].startswith("= ")):
            raise SystemExit(f"{path}: bad item {b!r}")
        english, spanish = b[0], b[1]
        lines += [english, spanish]
        if number <= 100:
            lines.append(b[2][2:] if len(b) == 3 else phonetic_line(spanish))
    return lines


def title_lines(path):
    lines = []
    for t in path.read_text(encoding="utf-8").splitlines():
        if t.startswith("#") or not t.strip():
            continue
        lines.append(f'"{t}"' if "," in t else t)
    return lines


def write_cp437(path, lines, check_only):
    """Write the file (or, when only checking, say whether it is stale)."""
    data = b"".join(l.encode("cp437") + b"\r\n" for l in lines)
    if path.exists() and path.read_bytes() == data:
        return True
    if check_only:
        print(f"{path.relative_to(ROOT)} differs from its source")
        return False
    path.write_bytes(data)
    return True


def build_set(setdir, check_only):
    setno = setdir.name[3:]
    OUT.mkdir(exist_ok=True)
    ok = True
    titles = setdir / "titles.txt"
    if titles.exists():
        ok &= write_cp437(OUT / f"set{setno}.lst", title_lines(titles), check_only)
    for src in sorted(setdir.glob("UNIT*.txt")):
        number = int(src.stem[4:])
        ok &= write_cp437(OUT / f"UNIT{number}.DAT", unit_lines(src, number), check_only)
    return ok


def main(argv):
    check_only = "--check" in argv
    dirs = [pathlib.Path(a) for a in argv if a != "--check"] or sorted(SRC.glob("set*"))
    ok = True
    for d in dirs:
        ok &= build_set(d, check_only)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

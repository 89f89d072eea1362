#!/usr/bin/python3
"""Writes tests/support/character_widths_table.inc, the test screen's table of the columns each
code point takes, from the Unicode database of this Python (Debian 12's: Unicode 14.0.0).

It is a count made apart from the line editor's, for holding that count against. A code point
takes, the first rule that holds deciding:
  - no place in the table: unassigned in this Unicode version (the test skips it);
  - 0 for a surrogate, which UTF-8 cannot carry: its bytes are not a whole character;
  - 1 for a control character below U+0020, shown as its letter;
  - 0 for DEL and the C1 controls (U+007F to U+009F);
  - 0 for a nonspacing or enclosing combining mark (Mn, Me) and a format character (Cf);
  - 0 for the line and paragraph separators (Zl, Zp);
  - 0 for the Hangul medial vowels and final consonants (U+1160 to U+11FF, U+D7B0 to U+D7FF);
  - 2 for East Asian Width Wide or Fullwidth (W, F);
  - 1 for every other.

Run it from anywhere: python3 tests/support/make_character_widths.py
"""

import os
import unicodedata

UNASSIGNED = -1


def columns(code_point):
    character = chr(code_point)
    category = unicodedata.category(character)
    if category == "Cn":
        return UNASSIGNED
    if category == "Cs":
        return 0
    if code_point < 0x20:
        return 1
    if 0x7F <= code_point <= 0x9F:
        return 0
    if category in ("Mn", "Me", "Cf", "Zl", "Zp"):
        return 0
    if 0x1160 <= code_point <= 0x11FF or 0xD7B0 <= code_point <= 0xD7FF:
        return 0
    if unicodedata.east_asian_width(character) in ("W", "F"):
        return 2
    return 1


def runs():
    """The runs of code points of one count, each as (first, last, count), but those of 1."""
    found = []
    first, current = 0, columns(0)
    for code_point in range(1, 0x110000):
        count = columns(code_point)
        if count != current:
            if current != 1:
                found.append((first, code_point - 1, current))
            first, current = code_point, count
    if current != 1:
        found.append((first, 0x10FFFF, current))
    return found


def main():
    table = runs()
    lines = [
        "// Written by make_character_widths.py from Python's Unicode database; do not edit.",
        "// The runs of code points that do not take one column: {first, last, columns}, with",
        "// columns -1 for those unassigned in this Unicode version.",
        f'inline constexpr char tableUnicodeVersion[] = "{unicodedata.unidata_version}";',
        "// clang-format off",
        "inline constexpr WidthRun widthRuns[] = {",
    ]
    entries = [f"{{0x{a:04X}, 0x{b:04X}, {c}}}," for a, b, c in table]
    line = " "
    for entry in entries:
        if len(line) + 1 + len(entry) > 100:
            lines.append(line)
            line = " "
        line += " " + entry
    lines.append(line)
    lines += ["};", "// clang-format on", ""]
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "character_widths_table.inc")
    with open(path, "w", encoding="ascii") as out:
        out.write("\n".join(lines))


if __name__ == "__main__":
    main()

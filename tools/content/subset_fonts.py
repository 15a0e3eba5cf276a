#!/usr/bin/env python3
"""Writes the game's fonts cut down to the characters it can show, with pyftsubset (Debian's fonttools).

The fonts are 1.5 MB as shipped by DejaVu, almost all of it scripts the game never draws. Kept: Basic
Latin, Latin-1, the common punctuation and symbols (dashes, quotes, ellipsis, bullet, euro, trade mark,
arrows) and every other character that a string in the content folder holds, so text added to the content
keeps its glyphs without anyone touching this list. Texts in code are checked by the font glyph test.

Usage: subset_fonts.py CONTENT_DIR OUT_DIR FONT.ttf...
"""

import json
import pathlib
import subprocess
import sys

RANGES = ["U+0020-007E", "U+00A0-00FF", "U+2010-2027", "U+2030-203A", "U+20AC", "U+2122", "U+2190-2193"]


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from strings(item)
    elif isinstance(value, list):
        for item in value:
            yield from strings(item)


def content_characters(content_dir):
    characters = set()
    for path in sorted(pathlib.Path(content_dir).rglob("*.json")):
        with open(path, encoding="utf-8") as file:
            for text in strings(json.load(file)):
                characters.update(c for c in text if ord(c) > 0xFF)
    return characters


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    content_dir, out_dir, fonts = argv[1], pathlib.Path(argv[2]), argv[3:]
    unicodes = RANGES + ["U+%04X" % ord(c) for c in sorted(content_characters(content_dir))]
    out_dir.mkdir(parents=True, exist_ok=True)
    for font in fonts:
        out = out_dir / pathlib.Path(font).name
        # Hinting stays: the text pictures are drawn with it, so subset text looks as it did.
        subprocess.run(["pyftsubset", font, "--unicodes=" + ",".join(unicodes), "--layout-features=*",
                        "--output-file=" + str(out)], check=True, stderr=subprocess.DEVNULL)


if __name__ == "__main__":
    main(sys.argv)

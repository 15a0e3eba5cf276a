#!/usr/bin/env python3
"""Rewrites every .json file below a folder without the indentation and spaces that only people read.

Run on the build's copy of the content (the source folder stays readable): the stage files are most of
the content's bytes, and a third of that is layout.

Usage: minify_json.py FOLDER
"""

import json
import pathlib
import sys


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    for path in pathlib.Path(argv[1]).rglob("*.json"):
        with open(path, encoding="utf-8") as file:
            value = json.load(file)
        text = json.dumps(value, ensure_ascii=False, separators=(",", ":"))
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)


if __name__ == "__main__":
    main(sys.argv)

#!/usr/bin/env python3
"""Writes every game sprite to content/sprites/ as SVG.

Run from anywhere: python3 tools/art/generate_sprites.py. The SVGs are committed, so the game never
needs Python; re-run this after changing a drawing and commit both.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import room  # noqa: E402
import screens  # noqa: E402
import world  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sprites")


def all_sprites():
    sprites = {}
    for module in (world, screens, room):
        for name, draw in module.SPRITES.items():
            sprites[name] = draw()
    return sprites


def main():
    os.makedirs(OUT, exist_ok=True)
    sprites = all_sprites()
    for name, text in sorted(sprites.items()):
        with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(text)
    print(f"wrote {len(sprites)} sprites to {os.path.normpath(OUT)}")


if __name__ == "__main__":
    main()

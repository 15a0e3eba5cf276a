#!/usr/bin/env python3
"""Writes content/stages/NN.json from the compact stage descriptions in stages.py.

A stage file is plain scene JSON (see content/stages/README.md); this script only saves typing the parts
every stage shares: camera, backdrop, hand, rope, frame walls, goal, hint line, result panels and the
stage controller's wiring. Edit stages.py (or a stage file directly) and run:

    python3 tools/stagegen/stagegen.py            # all stages
    python3 tools/stagegen/stagegen.py 7 8        # only stages 7 and 8
    python3 tools/stagegen/stagegen.py --out DIR  # into DIR instead of content/stages (to compare)
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import stages  # noqa: E402
import stages_more  # noqa: E402
from parts import build_stage  # noqa: E402


def main(argv):
    args = argv[1:]
    out_dir = os.path.join(ROOT, "content", "stages")
    if "--out" in args:
        at = args.index("--out")
        if at + 1 >= len(args):
            sys.exit("stagegen: --out needs a folder")
        out_dir = args[at + 1]
        del args[at:at + 2]
    wanted = {int(a) for a in args}
    os.makedirs(out_dir, exist_ok=True)
    for number, desc in enumerate(stages.STAGES + stages_more.STAGES, start=1):
        if wanted and number not in wanted:
            continue
        stage = build_stage(number, desc)
        path = os.path.join(out_dir, "%02d.json" % number)
        with open(path, "w") as f:
            json.dump(stage, f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main(sys.argv)

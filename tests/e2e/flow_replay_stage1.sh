#!/bin/sh
# A first launch played by a replay script through the real binary: the finger taps start on the title,
# presses on stage 1's hand, drags it along the stage's hint line into the goal and lifts. After 900
# frames save.db holds stageNo = 2 (enciphered) and the analytics reports of the launch and the clear in
# their order: the progression start and the StageStart event, then the progression complete and the two
# StageClear events (ad impressions, which the banner adds, may come between them).
#
# The script is written here from content/stages/01.json, so it follows the stage as it is authored.
# Screen positions are reference pixels (720x1280, origin top left); the world's origin is the screen
# centre, y up, 100 px per world unit at the stage camera's size 6.4.
#
# Usage: flow_replay_stage1.sh PINROPE_BINARY BUILD_CONTENT_DIR SOURCE_DIR
# Exit 0 pass, 1 fail.

set -u
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
content=$(cd "$2" && pwd) || exit 1
source_dir=$(cd "$3" && pwd) || exit 1

fail() {
    echo "flow_replay_stage1: FAIL: $*" >&2
    exit 1
}

command -v python3 >/dev/null 2>&1 || fail "python3 is needed to write the script and read save.db"
[ -x "$bin" ] || fail "$bin is not an executable"
[ -f "$content/stages/01.json" ] || fail "$content/stages/01.json is missing"

work=$(mktemp -d) || fail "cannot create a temp folder"
trap 'rm -rf "$work"' EXIT

python3 - "$content" "$work/stage1.replay" <<'EOF' || fail "cannot write the replay script"
import json, math, sys

content, out = sys.argv[1], sys.argv[2]
stage = json.load(open(content + "/stages/01.json"))
ui = json.load(open(content + "/scenes/ui.json"))

def walk(node, path=""):
    path = path + "/" + node.get("name", "") if path else node.get("name", "")
    yield path, node
    for child in node.get("children", []):
        yield from walk(child, path)

def component(node, kind):
    return next((c for c in node.get("components", []) if c.get("type") == kind), None)

# The title's start button: a widget whose position is its centre's offset (y down) from its anchor in
# the full-screen canvas.
button = None
for root in ui["objects"]:
    for path, node in walk(root):
        if path == "Canvas/Title/StartButton":
            button = node
image = component(button, "Image")
ax, ay = image.get("_anchor", [0.5, 0.5])
bx, by = button["transform"]["position"][:2]
start = (720 * ax + bx, 1280 * ay + by)

hint = next(component(n, "LineRenderer") for p, n in walk(stage) if n.get("name") == "HintLine")
route = [(p[0], p[1]) for p in hint["_positions"]]

def screen(x, y):
    return (360 + 100 * x, 640 - 100 * y)

lines = ["# tap start on the title", "150 down %.1f %.1f" % start, "152 up %.1f %.1f" % start,
         "# press on the hand (the hint line's first point) once the stage has faded in"]
frame = 260
lines.append("%d down %.1f %.1f" % ((frame,) + screen(*route[0])))
# 0.1 world units a frame along the hint line: slow enough for the hand to follow.
for (x0, y0), (x1, y1) in zip(route, route[1:]):
    steps = max(1, math.ceil(math.hypot(x1 - x0, y1 - y0) / 0.1))
    for i in range(1, steps + 1):
        frame += 1
        t = i / steps
        lines.append("%d move %.1f %.1f" % ((frame,) + screen(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)))
frame += 40  # held still in the goal while the hand catches up
lines.append("%d up %.1f %.1f" % ((frame,) + screen(*route[-1])))
open(out, "w").write("\n".join(lines) + "\n")
EOF

"$bin" --headless --data-dir "$work/data" --content "$content" --fixed-dt 0.0166667 --frames 900 \
    --replay "$work/stage1.replay" > "$work/run.log" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "the run exited with $status: $(tail -n 5 "$work/run.log")"

value=$("$source_dir/scripts/save-progress" "$work/data/save.db" "$content/settings.json" stageNo)
[ "$value" = 2 ] || fail "stageNo deciphers to '$value', expected 2"

python3 - "$work/data/save.db" <<'EOF' || fail "save.db does not show the clear (see above)"
import sqlite3, sys

db = sqlite3.connect(sys.argv[1])

reports = [(s, n, st or "") for s, n, st in
           db.execute("SELECT service, name, status FROM analytics WHERE name <> 'ad_impression' ORDER BY id")]
expected = [("progression", "Stage001", "start"), ("events", "StageStart001", ""),
            ("progression", "Stage001", "complete"), ("events", "StageClear", ""), ("events", "StageClear001", "")]
if reports != expected:
    sys.exit("analytics reports %r, expected %r" % (reports, expected))
EOF

echo "flow_replay_stage1: ok (stage 1 solved by the replay, stageNo 2, reports in order)"

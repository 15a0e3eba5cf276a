#!/bin/sh
# Broken copies of a shipped stage are reported with the right file, object path and field, and make
# stagecheck exit non-zero; the intact copy still passes.
# Arguments: $1 pinrope binary, $2 build content folder, $3 source folder.
set -u
STAGECHECK=$(dirname "$1")/stagecheck
if [ ! -x "$STAGECHECK" ]; then echo "stagecheck not built"; exit 77; fi
ROOT=$(mktemp -d)
trap 'rm -rf "$ROOT"' EXIT
# The copies sit in a stages folder beside a copy of the prefabs they include, as in the content folder
# (a link to the prefabs would lead out of this folder, which includes may not).
WORK=$ROOT/stages
mkdir "$WORK"
cp -R "$2/prefabs" "$ROOT/prefabs"
FAILED=0
fail() {
    echo "FAIL: $*"
    FAILED=1
}
SOURCE=$2/stages/07.json

# break NAME PYTHON: writes $WORK/NAME.json, a copy of stage 07 changed by the Python statement on `s`.
break_copy() {
    python3 - "$SOURCE" "$WORK/$1.json" "$2" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
def find(o, path):
    for name in path.split("/"):
        o = next(c for c in o["children"] if c["name"] == name)
    return o
def comp(o, t):
    return next(c for c in o["components"] if c["type"] == t)
exec(sys.argv[3])
json.dump(s, open(sys.argv[2], "w"))
PY
}

# expect FILE-NAME LINE-PATTERN...: stagecheck on that copy exits non-zero and prints each pattern.
expect() {
    name=$1
    shift
    "$STAGECHECK" --no-play "$WORK/$name.json" >"$WORK/$name.out" 2>&1
    if [ $? -eq 0 ]; then fail "$name: stagecheck exited 0"; fi
    for pattern in "$@"; do
        grep -qF -- "$pattern" "$WORK/$name.out" || fail "$name: no line with '$pattern'; got: $(cat "$WORK/$name.out")"
    done
    grep -q "^$name.json  FAIL" "$WORK/$name.out" || fail "$name: no FAIL line for the file"
}

break_copy dangling 'comp(find(s, "InGame/Goal"), "GoalCollision"); comp(s, "StageManager")["_goalCollision"] = "@InGame/NoSuchGoal#GoalCollision"'
expect dangling "$WORK/dangling.json: Stage07: StageManager._goalCollision: dangling reference"

break_copy nohint 'comp(find(s, "InGame/Hint/HintLine"), "LineRenderer")["_positions"] = []'
expect nohint "$WORK/nohint.json: Stage07/InGame/Hint/HintLine: LineRenderer._positions: the hint line has 0 point(s)"

break_copy duplicate 'comp(find(s, "InGame/Picture1/Picture1Knob2"), "HookableCollision")["_hookableIndex"] = 100'
expect duplicate "$WORK/duplicate.json: Stage07/InGame/Picture1/Picture1Knob2: HookableCollision._hookableIndex: number 100 is also used by Stage07/InGame/Picture1/Picture1Knob1"

break_copy untagged 'find(s, "InGame/Rope/Segment")["tag"] = "Untagged"; find(s, "InGame/Hand")["tag"] = "Hand"'
expect untagged "$WORK/untagged.json: Stage07/InGame/Rope/Segment: tag: the rope segment template must be tagged \"Line\"" \
    "$WORK/untagged.json: Stage07/InGame/Hand: tag: the hand must be tagged \"hand\""

break_copy orphan 'del comp(find(s, "InGame/Picture1/Picture1Knob3"), "HookableCollision")["_parentObject"]'
expect orphan "$WORK/orphan.json: Stage07/InGame/Picture1/Picture1Knob3: HookableCollision._parentObject: not set"

# Layout: the anchor under the shop button, a speech bubble over the caption and the skip button, and a
# fail text too long for its ribbon.
break_copy crowded 'find(s, "InGame/StartPoint")["transform"]["position"] = [-1.6, 4.25, 0]'
expect crowded "$WORK/crowded.json: Canvas/InGameUI/ShopButton: HUD control Canvas/InGameUI/ShopButton covers or crowds the rope's anchor (InGame/StartPoint) by"

break_copy chatty 's["children"][2]["children"].append(json.loads(open(sys.argv[1].replace("07.json", "15.json")).read())["children"][2]["children"][-2]); find(s, "InGame/Fukidashi")["transform"]["position"] = [0.6, 2.6, 0]'
expect chatty "$WORK/chatty.json: InGame/Fukidashi/Pivot/Art: the speech bubble covers or crowds the stage caption (InGame/Title) by" \
    "$WORK/chatty.json: InGame/Fukidashi/Pivot/Art: the speech bubble covers or crowds HUD control Canvas/InGameUI/SkipButton by"

break_copy wordy 'comp(s, "StageSettingManager")["_failText"] = "MIND THE SPIKES AND THE SAWS AND THE SWINGING ARMS"'
expect wordy "$WORK/wordy.json: FailUI/Frame/FailText/Text: StageSettingManager._failText \"MIND THE SPIKES AND THE SAWS AND THE SWINGING ARMS\" does not fit its ribbon (cut to"

# An intact copy outside the content folder is played and passes.
cp "$SOURCE" "$WORK/intact.json"
"$STAGECHECK" "$WORK/intact.json" >"$WORK/intact.out" 2>&1 || fail "intact copy: $(cat "$WORK/intact.out")"
grep -q "^intact.json  ok  cleared in " "$WORK/intact.out" || fail "intact copy not cleared: $(cat "$WORK/intact.out")"

exit $FAILED

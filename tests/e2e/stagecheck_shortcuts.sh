#!/bin/sh
# The shortcut search fails a stage that an easier route than its hint line clears, names the route, and
# lets through the routes the stage allows.
# Arguments: $1 pinrope binary, $2 build content folder, $3 source folder.
set -u
STAGECHECK=$(dirname "$1")/stagecheck
if [ ! -x "$STAGECHECK" ]; then echo "stagecheck not built"; exit 77; fi
CONTENT=$2
ROOT=$(mktemp -d)
trap 'rm -rf "$ROOT"' EXIT
# The copies sit in a stages folder beside a copy of the prefabs they include, as in the content folder
# (a link to the prefabs would lead out of this folder, which includes may not).
WORK=$ROOT/stages
mkdir "$WORK"
cp -R "$CONTENT/prefabs" "$ROOT/prefabs"
FAILED=0
fail() {
    echo "FAIL: $*"
    FAILED=1
}

# variant NAME PYTHON: $WORK/NAME.json, a copy of stage 01 (a straight drag up into the goal) changed by
# the Python statement on `s` (the stage) and `settings` (its StageSettingManager).
variant() {
    python3 - "$CONTENT/stages/01.json" "$WORK/$1.json" "$2" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
settings = next(c for c in s["components"] if c["type"] == "StageSettingManager")
def hint_line():
    o = s
    for name in ("InGame", "Hint", "HintLine"):
        o = next(c for c in o["children"] if c["name"] == name)
    return next(c for c in o["components"] if c["type"] == "LineRenderer")
exec(sys.argv[3])
json.dump(s, open(sys.argv[2], "w"))
PY
}

# run NAME: stagecheck --shortcuts on that copy; its output in $WORK/NAME.out, its status in $STATUS.
run() {
    "$STAGECHECK" --shortcuts --jobs 2 "$WORK/$1.json" >"$WORK/$1.out" 2>&1
    STATUS=$?
}

variant allowed 'assert settings["_allowedShortcuts"] == ["straight"]'
run allowed
[ $STATUS -eq 0 ] || fail "allowed: exit $STATUS; got: $(cat "$WORK/allowed.out")"
grep -q "^allowed.json  ok  cleared" "$WORK/allowed.out" || fail "allowed: no ok line; got: $(cat "$WORK/allowed.out")"

variant straight 'del settings["_allowedShortcuts"]'
run straight
[ $STATUS -ne 0 ] || fail "straight: exit 0"
grep -qF 'straight.json  FAIL  shortcut: a straight drag from the hand to the goal clears it (allow with "straight")' \
    "$WORK/straight.out" || fail "straight: no shortcut line; got: $(cat "$WORK/straight.out")"

# A detour through a needless point needs no wrap more than the straight route: no shortcut.
variant detour 'hint_line()["_positions"] = [[0, -3.4, 0], [2.4, -1.0, 0], [0, 2.2, 0]]'
run detour
[ $STATUS -eq 0 ] || fail "detour: exit $STATUS; got: $(cat "$WORK/detour.out")"

# generated NAME DESC: $WORK/NAME.json built by the stage generator from the stage description DESC.
generated() {
    python3 - "$3" "$WORK/$1.json" "$2" <<'PY'
import json, sys
sys.path.insert(0, sys.argv[1] + "/tools/stagegen")
from parts import build_stage
json.dump(build_stage(1, eval(sys.argv[3])), open(sys.argv[2], "w"))
PY
}

# The hint goes round a pin on the left, but the gap between that pin and a crate on the right lets a
# drag straight through to the goal with no wrap at all.
GAP_STAGE='dict(name="1. Gap", anchor=(0, -4.5), hand=(0, -3.4), goal=(0, 2.2), pins=[dict(at=(-1.2, 0))],
                walls=[dict(at=(1.2, 0), size=(1.0, 1.0))], hint=[(0, -3.4), (-2.4, -1.0), (-2.4, 1.2), (0, 2.2)],
                success="OK", fail="NO", shortcuts=["straight"%s])'
generated gap "$(printf "$GAP_STAGE" "")" "$3"
run gap
[ $STATUS -ne 0 ] || fail "gap: exit 0; got: $(cat "$WORK/gap.out")"
grep -qF 'gap.json  FAIL  shortcut: a drag from the hand straight through the gap between InGame/' "$WORK/gap.out" ||
    fail "gap: no gap shortcut line; got: $(grep -v '^\[' "$WORK/gap.out")"
grep -qF 'clears it with fewer wraps (allow with "gap")' "$WORK/gap.out" || fail "gap: not the fewer-wraps rule"
generated gapallowed "$(printf "$GAP_STAGE" ', "gap"')" "$3"
run gapallowed
[ $STATUS -eq 0 ] || fail "gap allowed: exit $STATUS; got: $(grep -v '^\[' "$WORK/gapallowed.out")"

exit $FAILED

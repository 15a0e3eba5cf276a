#!/bin/sh
# Bad content stops the real binary with exit 2 and one line naming file, object path and field, wherever
# the fault is found: a stage read when its stage starts, a missing required reference, an empty stages
# folder, a test stage that is not JSON.
# Arguments: $1 pinrope binary, $2 build content folder, $3 source folder.
set -u
PINROPE=$1
CONTENT=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
FAILED=0

fail() {
    echo "FAIL: $*"
    FAILED=1
}

command -v python3 >/dev/null 2>&1 || { echo "python3 is needed to edit the stage files"; exit 77; }

# fresh_content: a copy of the build's content in $WORK/content.
fresh_content() {
    rm -rf "$WORK/content" "$WORK/data"
    cp -r "$CONTENT" "$WORK/content"
}

# edit_stage FILE PYTHON: runs PYTHON with `stage` (the file's JSON) and `manager` (its StageManager), then
# writes the file back.
edit_stage() {
    python3 - "$1" "$2" <<'EOF'
import json, sys
path, code = sys.argv[1], sys.argv[2]
stage = json.load(open(path))
manager = next(c for c in stage["components"] if c["type"] == "StageManager")
exec(code)
json.dump(stage, open(path, "w"), indent=1)
EOF
}

# expect_content_error DESCRIPTION EXPECTED-LINE ARGS...: exit 2 with exactly that one line on stderr.
expect_content_error() {
    what=$1
    line=$2
    shift 2
    "$PINROPE" --headless --data-dir "$WORK/data" --content "$WORK/content" --fixed-dt 0.0166667 "$@" \
        >"$WORK/out" 2>"$WORK/err"
    got=$?
    [ "$got" -eq 2 ] || { fail "$what: exited $got, expected 2"; cat "$WORK/err"; return; }
    [ "$(wc -l <"$WORK/err")" -eq 1 ] || { fail "$what: more than one line on stderr:"; cat "$WORK/err"; return; }
    [ "$(cat "$WORK/err")" = "$line" ] || fail "$what: got '$(cat "$WORK/err")', expected '$line'"
}

# A bad stage file is read when its stage starts: the title comes up, and the start tap ends the run.
fresh_content
for n in 01 02 03 04; do rm "$WORK/content/stages/$n.json"; done
edit_stage "$WORK/content/stages/05.json" 'manager["_mainCamera_typo"] = manager["_mainCamera"]'
expect_content_error "an unknown field in a stage" \
    "pinrope: $WORK/content/stages/05.json: Stage05: StageManager._mainCamera_typo: unknown field" \
    --autoplay --stages 1 --frames 3000

fresh_content
edit_stage "$WORK/content/stages/01.json" 'del manager["_successUIController"]'
expect_content_error "a stage without its success panel" \
    "pinrope: $WORK/content/stages/01.json: Stage01: StageManager._successUIController: required, but not set" \
    --autoplay --stages 1 --frames 3000

fresh_content
rm "$WORK/content/stages/"*.json
expect_content_error "an empty stages folder" "pinrope: $WORK/content/stages: no stage files" --frames 60

fresh_content
echo 'not json' >"$WORK/test-stage.json"
"$PINROPE" --headless --data-dir "$WORK/data" --content "$WORK/content" --frames 60 \
    --test-stage "$WORK/test-stage.json" >/dev/null 2>"$WORK/err"
got=$?
[ "$got" -eq 2 ] || fail "a test stage that is not JSON: exited $got, expected 2"
grep -q "^pinrope: $WORK/test-stage.json: not valid JSON" "$WORK/err" || fail "a test stage that is not JSON: '$(cat "$WORK/err")'"

[ "$FAILED" -eq 0 ] && echo "content_errors: all cases passed"
exit "$FAILED"

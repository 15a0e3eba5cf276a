#!/bin/sh
# The difficulty measure and what is built on it: the curve check fails a stage that is easier than the
# median of the five before it on every measure and names it, and the difficulty table in a README is
# checked against the measured stages and rewritten on request.
# Arguments: $1 pinrope binary, $2 build content folder, $3 source folder.
set -u
STAGECHECK=$(dirname "$1")/stagecheck
if [ ! -x "$STAGECHECK" ]; then echo "stagecheck not built"; exit 77; fi
CONTENT=$2
ROOT=$(mktemp -d)
trap 'rm -rf "$ROOT"' EXIT
# The copies sit in a stages folder beside a copy of the prefabs they include, as in the content folder.
WORK=$ROOT/stages
mkdir "$WORK"
cp -R "$CONTENT/prefabs" "$ROOT/prefabs"
FAILED=0
fail() {
    echo "FAIL: $*"
    FAILED=1
}

# Five copies of "4. Zigzag" (two wraps between two spikes), then "1. Reach the goal": the last one is
# easier on every measure than the median of the five before it.
for n in 1 2 3 4 5; do cp "$CONTENT/stages/04.json" "$WORK/s$n.json"; done
cp "$CONTENT/stages/01.json" "$WORK/s6.json"
printf '# Stages\n\n<!-- difficulty table: written by `stagecheck --write-table`; do not edit -->\n| old |\n<!-- end of difficulty table -->\n\nAfter.\n' >"$ROOT/README.md"
FILES="$WORK/s1.json $WORK/s2.json $WORK/s3.json $WORK/s4.json $WORK/s5.json $WORK/s6.json"

# shellcheck disable=SC2086
"$STAGECHECK" --jobs 3 --curve --table "$ROOT/README.md" $FILES >"$ROOT/check.out" 2>&1
status=$?
[ $status -ne 0 ] || fail "curve: exit 0"
grep -q '^    measure: hint 14.6, wraps 2, unwraps 0, hazards near 2, clearance 0.45, timing window -$' "$ROOT/check.out" ||
    fail "no measure line for the zigzag copies; got: $(grep -v '^\[' "$ROOT/check.out")"
grep -q '^stagecheck: FAIL  s6.json: easier than the median of s1.json..s5.json on every measure' "$ROOT/check.out" ||
    fail "curve: s6 not named; got: $(grep -v '^\[' "$ROOT/check.out")"
if grep -q 'FAIL  s[1-5].json: easier' "$ROOT/check.out"; then fail "curve: a copy of the same stage was called easier"; fi
grep -qF "stagecheck: FAIL  $ROOT/README.md: the difficulty table is not current" "$ROOT/check.out" ||
    fail "table: stale table not reported; got: $(grep -v '^\[' "$ROOT/check.out")"

# The table is written between the markers, one row per stage, and then found current.
# shellcheck disable=SC2086
"$STAGECHECK" --jobs 3 --write-table "$ROOT/README.md" $FILES >"$ROOT/write.out" 2>&1 ||
    fail "write-table: exit $?; got: $(grep -v '^\[' "$ROOT/write.out")"
grep -q '^| s6.json | 1. Reach the goal | 5.6 | 0 | 0 | 0 | - | - |$' "$ROOT/README.md" ||
    fail "write-table: no row for s6; got: $(cat "$ROOT/README.md")"
[ "$(grep -c '^| s[0-9].json |' "$ROOT/README.md")" -eq 6 ] || fail "write-table: not one row per stage"
grep -q '^| old |$' "$ROOT/README.md" && fail "write-table: the old table is still there"
tail -1 "$ROOT/README.md" | grep -qx 'After.' || fail "write-table: the text after the table was lost"
# shellcheck disable=SC2086
"$STAGECHECK" --jobs 3 --table "$ROOT/README.md" $FILES >"$ROOT/recheck.out" 2>&1 ||
    fail "table: a just-written table is not current; got: $(grep -v '^\[' "$ROOT/recheck.out")"

exit $FAILED

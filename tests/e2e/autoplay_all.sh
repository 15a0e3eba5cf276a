#!/bin/sh
# The built-in player clears every shipped stage in one run on a fresh save, moving hazards included, and
# then one more: after the last stage the game starts again from the first, so level count + 1 is stage 1.
# Arguments: $1 pinrope binary, $2 build content folder, $3 source folder.
set -u
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
count=$(ls "$2"/stages/*.json | wc -l)
levels=$((count + 1))
"$1" --headless --fixed-dt 0.0166667 --autoplay --stages "$levels" --data-dir "$WORK/data" >"$WORK/out" 2>&1
code=$?
if [ $code -ne 0 ]; then echo "FAIL: exited $code"; tail -20 "$WORK/out"; exit 1; fi
if ! grep -qx "autoplay: $levels cleared, 0 failed" "$WORK/out"; then echo "FAIL: verdict"; grep "autoplay" "$WORK/out"; exit 1; fi
level=$("$3/scripts/save-progress" "$WORK/data/save.db" "$2/settings.json")
if [ "$level" != $((levels + 1)) ]; then echo "FAIL: stageNo is '$level' after $levels clears"; exit 1; fi
echo "autoplay: $levels cleared, 0 failed ($count stages, then the first again); stageNo $level"
exit 0

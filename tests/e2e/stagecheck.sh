#!/bin/sh
# The shipped stages are sound, every one is cleared along its hint line by the built-in player and by no
# easier route a player tries first (the shortcut search), they do not get easier as a player goes on,
# and the difficulty table in content/stages/README.md is current.
# Arguments: $1 pinrope binary, $2 build content folder, $3 source folder. stagecheck sits beside pinrope.
set -u
STAGECHECK=$(dirname "$1")/stagecheck
if [ ! -x "$STAGECHECK" ]; then echo "stagecheck not built"; exit 77; fi
OUT=$(mktemp)
trap 'rm -f "$OUT"' EXIT
"$STAGECHECK" --shortcuts --table "$3/content/stages/README.md" >"$OUT" 2>&1
code=$?
cat "$OUT"
if [ $code -ne 0 ]; then echo "FAIL: stagecheck exited $code"; exit 1; fi
count=$(ls "$2"/stages/*.json | wc -l)
if ! grep -qx "stagecheck: $count of $count stages ok, 0 failed" "$OUT"; then echo "FAIL: summary line"; exit 1; fi
if [ "$(grep -c '  ok  cleared in ' "$OUT")" -ne "$count" ]; then echo "FAIL: not one cleared line per stage"; exit 1; fi
exit 0

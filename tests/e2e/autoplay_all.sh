#!/bin/sh
# The built-in player clears all thirty shipped stages in one run on a fresh save, moving hazards included.
# Arguments: $1 pinrope binary, $2 build content folder, $3 source folder.
set -u
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
"$1" --headless --fixed-dt 0.0166667 --autoplay --stages 30 --data-dir "$WORK/data" >"$WORK/out" 2>&1
code=$?
if [ $code -ne 0 ]; then echo "FAIL: exited $code"; tail -20 "$WORK/out"; exit 1; fi
if ! grep -qx "autoplay: 30 cleared, 0 failed" "$WORK/out"; then echo "FAIL: verdict"; grep "autoplay" "$WORK/out"; exit 1; fi
echo "autoplay: 30 cleared, 0 failed"
exit 0

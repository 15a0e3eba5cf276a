#!/bin/sh
# The stage files are generated: regenerating them from tools/stagegen gives content/stages byte for byte,
# so a hand edit that was not copied back to the generator (or a generator change not run) shows here.
# Arguments: $1 pinrope binary, $2 build content folder, $3 source folder.
set -u
SOURCE=$3
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

command -v python3 >/dev/null 2>&1 || { echo "python3 is needed to run the generator"; exit 77; }
python3 "$SOURCE/tools/stagegen/stagegen.py" --out "$WORK" >/dev/null || { echo "FAIL: the generator failed"; exit 1; }
if ! diff -r -x README.md "$SOURCE/content/stages" "$WORK" >"$WORK.diff" 2>&1; then
    echo "FAIL: content/stages differs from the generator's output (run python3 tools/stagegen/stagegen.py):"
    head -40 "$WORK.diff"
    rm -f "$WORK.diff"
    exit 1
fi
rm -f "$WORK.diff"
echo "stagegen_current: $(ls "$WORK" | wc -l) stage files match the generator"

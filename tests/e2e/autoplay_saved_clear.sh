#!/bin/sh
# The built-in player's verdict counts only clears the game has stored: one autoplayed stage from a fresh
# data folder leaves stageNo 2, the first stage's complete report and the clear's reward of 20 coins.
# Usage: autoplay_saved_clear.sh PINROPE_BINARY BUILD_CONTENT_DIR SOURCE_DIR
set -u
bin=$1
content=$2
source=$3

fail() {
    echo "autoplay_saved_clear: FAIL: $*" >&2
    exit 1
}

command -v python3 >/dev/null 2>&1 || fail "python3 is needed to read save.db"
work=$(mktemp -d) || fail "cannot create a temp folder"
trap 'rm -rf "$work"' EXIT

timeout 300 "$bin" --headless --data-dir "$work/data" --content "$content" --fixed-dt 0.0166667 \
    --autoplay --stages 1 > "$work/run.log" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "the run exited with $status: $(tail -n 5 "$work/run.log")"
grep -qx "autoplay: 1 cleared, 0 failed" "$work/run.log" || fail "the player's verdict: $(grep '^autoplay:' "$work/run.log")"

level=$("$source/scripts/save-progress" "$work/data/save.db" "$content/settings.json")
[ "$level" = 2 ] || fail "stageNo deciphers to '$level', expected 2"

python3 - "$work/data/save.db" <<'PY' || fail "save.db does not hold the clear (see above)"
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
statuses = [s for (s,) in db.execute(
    "SELECT status FROM analytics WHERE service = 'progression' AND name = 'Stage001' ORDER BY id")]
if statuses != ["start", "complete"]:
    sys.exit("Stage001 reports %r, expected start then complete" % statuses)
money = db.execute("SELECT type, value FROM prefs WHERE key = 'Money'").fetchone()
if money is None or money[0] != "float" or money[1] != 20:
    sys.exit("Money is %r, expected the float 20" % (money,))
PY
echo "autoplay_saved_clear: ok (stageNo 2, Stage001 complete, 20 coins)"

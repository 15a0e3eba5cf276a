#!/bin/sh
# The same run twice gives the same game: with a fixed frame time the built-in player plays three stages
# in two runs at once while CPU burners load every core, and both runs leave the same save.db rows (the
# analytics reports without their time stamps, the preferences, the remote values) and the same pictures.
# Arguments: $1 pinrope binary, $2 build content folder, $3 source folder.
set -u
bin=$1 content=$2
WORK=$(mktemp -d)
burners=""
cleanup() {
    for pid in $burners; do kill "$pid" 2>/dev/null; done
    rm -rf "$WORK"
}
trap cleanup EXIT
command -v python3 >/dev/null 2>&1 || { echo "python3 is needed to read save.db"; exit 77; }

cores=$(nproc 2>/dev/null || echo 2)
[ "$cores" -gt 4 ] && cores=4  # enough to load a CI machine; a shared one is loaded already
i=0
while [ $i -lt "$cores" ]; do
    sh -c 'while :; do :; done' &
    burners="$burners $!"
    i=$((i + 1))
done

run() {
    mkdir -p "$WORK/$1"
    timeout 400 "$bin" --headless --fixed-dt 0.0166667 --autoplay --stages 3 --data-dir "$WORK/$1" \
        --content "$content" --screenshot "240:$WORK/$1/title.png" --screenshot "500:$WORK/$1/stage.png" \
        --screenshot "900:$WORK/$1/later.png" >"$WORK/$1/log.txt" 2>&1
}
run a & a=$!
run b & b=$!
wait $a; status_a=$?
wait $b; status_b=$?
[ "$status_a" -eq 0 ] && [ "$status_b" -eq 0 ] || {
    echo "FAIL: the runs exited $status_a and $status_b"; tail -3 "$WORK/a/log.txt" "$WORK/b/log.txt"; exit 1; }

dump() {
    python3 - "$WORK/$1/save.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
for row in db.execute("SELECT service, name, status, params FROM analytics ORDER BY id"):
    print("analytics", *row)
for row in db.execute("SELECT key, type, value FROM prefs ORDER BY key"):
    print("prefs", *row)
for row in db.execute("SELECT key, value FROM remote_config ORDER BY key"):
    print("remote", *row)
PY
}
dump a >"$WORK/a.rows" && dump b >"$WORK/b.rows" || { echo "FAIL: save.db cannot be read"; exit 1; }
[ "$(grep -c '^analytics progression Stage00. complete' "$WORK/a.rows")" -eq 3 ] ||
    { echo "FAIL: the runs did not clear three stages"; cat "$WORK/a.rows"; exit 1; }
diff "$WORK/a.rows" "$WORK/b.rows" >"$WORK/rows.diff" || { echo "FAIL: the save.db rows differ:"; head -20 "$WORK/rows.diff"; exit 1; }
for shot in title stage later; do
    [ -f "$WORK/a/$shot.png" ] && [ -f "$WORK/b/$shot.png" ] || { echo "FAIL: no $shot.png"; exit 1; }
    cmp -s "$WORK/a/$shot.png" "$WORK/b/$shot.png" || { echo "FAIL: $shot.png differs between the runs"; exit 1; }
done
echo "determinism: $(grep -c '^analytics' "$WORK/a.rows") analytics rows and 3 screenshots alike under $cores CPU burners"

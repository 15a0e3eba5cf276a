#!/bin/sh
# Crash safety across the game: SIGKILL a running autoplay at random moments, KILLS times, on one save.db
# that carries on from run to run. After every kill:
#  - save.db passes PRAGMA integrity_check;
#  - the progress level is not below the level an outside reader saw committed just before the kill
#    (a save that had returned is committed, so it is visible to another connection; this is evidence
#    from outside the game, taken a few milliseconds before the kill);
#  - the progress level is not below the highest stage whose "start" report is stored: the game writes
#    that report only after the previous clear's save has returned (a check of the file's own order);
#  - the money is exactly what the stored clears paid: a clear's report, its level and its reward are one
#    transaction, so the analytics table is a ledger of the money (a complete report after a fail report
#    of the same attempt is a skip from the failure panel, which pays nothing);
#  - the level never goes back and save.db is never moved aside as damaged;
#  - the game starts again (a short headless run exits 0).
# Usage: crash_autoplay_kill.sh PINROPE CONTENT_DIR SOURCE_DIR   (KILLS=50 by default)
set -u
bin=$1 content=$2 src=$3
kills=${KILLS:-50}
progress="$src/scripts/save-progress"
settings="$content/settings.json"
command -v sqlite3 >/dev/null || { echo "skipped: sqlite3 is not installed (scripts/setup installs it)"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
mkdir -p "$data"
db="$data/save.db"

fail() {
    echo "FAIL (kill $i after ${delay}s): $*"
    [ -f "$work/run.txt" ] && tail -5 "$work/run.txt"
    exit 1
}
# A random delay of 0.20 to 2.99 s: long enough to reach the stages, spread over title, play and saves.
random_delay() {
    n=$(od -An -N2 -tu2 /dev/urandom | tr -d ' ')
    n=$((20 + n % 280))
    printf '%d.%02d' $((n / 100)) $((n % 100))
}
# Reward of a clear of stage N: 10 x trunc((N + 1) x 0.5) + 10, on the level after the clear. An attempt
# starts with its StageStart event; a fail report inside the attempt makes its complete report a skip.
paid_by_clears() {
    sqlite3 -readonly "$db" "SELECT COALESCE(SUM(10 * ((CAST(substr(c.name, 6) AS INTEGER) + 1) / 2) + 10), 0)
        FROM analytics c WHERE c.service = 'progression' AND c.status = 'complete' AND NOT EXISTS (
            SELECT 1 FROM analytics f WHERE f.service = 'progression' AND f.status = 'fail' AND f.name = c.name
            AND f.id < c.id AND f.id > (SELECT COALESCE(MAX(s.id), 0) FROM analytics s
                WHERE s.service = 'events' AND s.name = 'StageStart' || substr(c.name, 6) AND s.id < c.id))" \
        2>/dev/null || echo 0  # a kill before the first report leaves no analytics table
}
money() {
    # A kill between creating save.db and creating its tables leaves no prefs table: no money yet.
    sqlite3 -readonly "$db" "SELECT COALESCE((SELECT CAST(value AS INTEGER) FROM prefs WHERE key = 'Money'), 0)" \
        2>/dev/null || echo 0
}
highest_started() {
    sqlite3 -readonly "$db" "SELECT COALESCE(MAX(CAST(substr(name, 6) AS INTEGER)), 0) FROM analytics
        WHERE service = 'progression' AND status = 'start'" 2>/dev/null || echo 0
}

i=0 delay=0 level=0 landed_after_a_save=0
while [ $i -lt "$kills" ]; do
    i=$((i + 1))
    delay=$(random_delay)
    before=$level
    # Drawing every frame keeps the pace the delays were chosen for: without it a run plays thousands of
    # stages in its three seconds, and the outbox then trims the oldest reports the money check adds up.
    "$bin" --headless --draw-frames --fixed-dt 0.0166667 --autoplay --stages 100000 --data-dir "$data" \
        --content "$content" >"$work/run.txt" 2>&1 &
    pid=$!
    sleep "$delay"
    seen=0
    [ -f "$db" ] && seen=$("$progress" "$db" "$settings")
    kill -9 "$pid" 2>/dev/null || fail "the autoplay had already ended"
    wait "$pid" 2>/dev/null

    [ -f "$db" ] || { [ "$seen" -eq 0 ] && continue; fail "save.db is gone"; }
    integrity=$(sqlite3 "$db" "PRAGMA integrity_check" 2>&1)
    [ "$integrity" = "ok" ] || fail "integrity_check: $integrity"
    level=$("$progress" "$db" "$settings")
    [ "$level" -ge "$seen" ] || fail "progress $level is below the committed $seen seen before the kill"
    # The built-in player never replays a cleared stage, so its level only grows; a file moved aside as
    # damaged would start it over with a ledger that agrees, so both are checked here.
    [ "$level" -ge "$before" ] || fail "progress went back from $before to $level"
    for aside in "$db".corrupt-*; do [ -e "$aside" ] && fail "save.db was taken for damaged: $aside"; done
    started=$(highest_started)
    [ "$level" -ge "$started" ] || fail "progress $level is below stage $started, whose start was stored"
    coins=$(money)
    paid=$(paid_by_clears)
    [ "$coins" -eq "$paid" ] || fail "money $coins is not the $paid that the stored clears paid"
    # This run stored a clear before it was killed: the kill tested a returned save of its own.
    [ "$seen" -gt "$before" ] && landed_after_a_save=$((landed_after_a_save + 1))

    "$bin" --headless --fixed-dt 0.0166667 --frames 10 --data-dir "$data" --content "$content" \
        >"$work/start.txt" 2>&1 || { cat "$work/start.txt"; fail "the game does not start after the kill"; }
done
level=$("$progress" "$db" "$settings")
echo "survived $kills kills; progress level $level, money $(money); $landed_after_a_save kills came after a clear stored in the same run"
[ "$level" -gt 1 ] || { echo "FAIL: no kill came after a clear, so no save was tested"; exit 1; }

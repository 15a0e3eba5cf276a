#!/bin/sh
# Reminders through the real binary: a headless run whose replay pauses the app leaves one row per
# reminder of the main scene's PushNotificationHandler in save.db's notifications table, each due its
# delay after the pause; a later run that pauses and resumes leaves none (the resume cancels every
# reminder, those of the earlier run too).
#
# Usage: notifications_replay.sh PINROPE_BINARY BUILD_CONTENT_DIR SOURCE_DIR
# Exit 0 pass, 1 fail.

set -u
# Absolute, because the checks run inside a temp folder.
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
content=$(cd "$2" && pwd) || exit 1

fail() {
    echo "notifications_replay: FAIL: $*" >&2
    exit 1
}

command -v sqlite3 >/dev/null 2>&1 || fail "the sqlite3 command is needed to read save.db"
[ -x "$bin" ] || fail "$bin is not an executable"
"$bin" --help 2>&1 | grep -q -- '--replay' || fail "$bin has no --replay option"
[ -f "$content/scenes/main.json" ] || fail "$content/scenes/main.json is missing"

work=$(mktemp -d) || fail "cannot create a temp folder"
trap 'rm -rf "$work"' EXIT
cp "$content/scenes/main.json" "$work/main.json"
cd "$work" || fail "cannot enter $work"

sql() {
    sqlite3 -batch -noheader "$@"
}

# The reminders the scene authors: (n, delay in seconds, title, body), n counted from 1.
reminders="
WITH handler(c) AS (
    SELECT t.value FROM json_tree(CAST(readfile('main.json') AS TEXT)) AS t
    WHERE t.type = 'object' AND json_extract(t.value, '\$.type') = 'PushNotificationHandler' LIMIT 1),
expected(n, delay, title, body) AS (
    SELECT r.key + 1,
           coalesce(json_extract(r.value, '\$.timer.seconds'), 0) + 60 * coalesce(json_extract(r.value, '\$.timer.minutes'), 0)
               + 3600 * coalesce(json_extract(r.value, '\$.timer.hours'), 0),
           coalesce(json_extract(r.value, '\$.title'), ''), coalesce(json_extract(r.value, '\$.body'), '')
    FROM handler, json_each(handler.c, '\$.pushNotificationDefinition.notificationInfoList') AS r)"

handler_on=$(sql :memory: "$reminders SELECT coalesce(json_extract(c, '\$.isLocalNotificationRun'), 0) FROM handler;")
[ -n "$handler_on" ] || fail "main.json has no PushNotificationHandler component"
[ "$handler_on" = 1 ] || fail "main.json's PushNotificationHandler has isLocalNotificationRun off"
count=$(sql :memory: "$reminders SELECT count(*) FROM expected;")
[ "$count" -gt 0 ] || fail "main.json's PushNotificationHandler has no reminders"

run() {  # run NAME REPLAY_TEXT
    printf '%s' "$2" > "$1.replay"
    "$bin" --headless --data-dir "$work/data" --content "$content" --fixed-dt 0.0166667 --frames 40 \
        --replay "$1.replay" > "$1.log" 2>&1
    status=$?
    [ "$status" -eq 0 ] || fail "$1 run exited with $status: $(tail -n 5 "$1.log")"
    if grep -q 'No local notification service is running' "$1.log"; then
        fail "$bin runs without the local notification service (its log says \"No local notification service is running\")"
    fi
}

lines() {  # lines FILE TEXT: how many lines of FILE are exactly TEXT
    grep -cxF -- "$2" "$1"
}

# Run 1: the app goes to the background at frame 10 and stays there.
before=$(date +%s)
run pause "10 pause
"
after=$(date +%s)

rows=$(sql data/save.db "SELECT count(*) FROM notifications;") || fail "save.db has no notifications table"
[ "$rows" -eq "$count" ] || fail "$rows notifications rows after the pause, expected one per reminder ($count)"
queued=$(lines pause.log "[info] Start notification queued.")
[ "$queued" -eq "$count" ] || fail "\"Start notification queued.\" logged $queued times, expected $count"

# Each row in order against its reminder; fire_at is local time, 'utc' turns it into epoch seconds.
wrong=$(sql :memory: "ATTACH 'data/save.db' AS save; $reminders,
actual(n, channel, title, body, fire_at, shown) AS (
    SELECT row_number() OVER (ORDER BY id), channel, title, body, fire_at, shown FROM save.notifications)
SELECT 'row ' || e.n || ': ' || a.channel || ' | ' || a.title || ' | ' || a.body || ' | ' || a.fire_at || ' | shown '
       || a.shown || ' -- expected channel_id | ' || e.title || ' | ' || e.body || ' | '
       || datetime($before + e.delay, 'unixepoch', 'localtime') || ' .. ' || datetime($after + e.delay, 'unixepoch', 'localtime')
FROM expected e JOIN actual a ON a.n = e.n
WHERE a.channel IS NOT 'channel_id' OR a.title IS NOT e.title OR a.body IS NOT e.body OR a.shown IS NOT 0
   OR a.fire_at NOT GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T[0-9][0-9]:[0-9][0-9]:[0-9][0-9]'
   OR CAST(strftime('%s', a.fire_at, 'utc') AS INTEGER) NOT BETWEEN $before + e.delay AND $after + e.delay;")
[ -z "$wrong" ] || fail "notifications rows differ from the reminders:
$wrong"

# Run 2, later, on the same save.db: back to the background and into the foreground again.
run resume "10 pause
20 resume
"
rows=$(sql data/save.db "SELECT count(*) FROM notifications;")
[ "$rows" -eq 0 ] || fail "$rows notifications rows left after the resume, expected none"
cancelled=$(lines resume.log "[info] Start notification cancelled.")
[ "$cancelled" -eq "$count" ] || fail "\"Start notification cancelled.\" logged $cancelled times, expected $count"

echo "notifications_replay: ok ($count reminders scheduled on pause, none left after resume)"

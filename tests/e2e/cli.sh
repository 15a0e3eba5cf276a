#!/bin/sh
# The command line of the real binary: bad arguments and bad content end with one line and a non-zero
# exit; a headless fixed-step run writes its screenshot and exits 0.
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

# expect_error CODE EXPECTED-LINE ARGS...: exit code CODE (or any non-zero for "any"), one stderr line.
expect_error() {
    code=$1
    line=$2
    shift 2
    "$PINROPE" --data-dir "$WORK/data" "$@" >"$WORK/out" 2>"$WORK/err"
    got=$?
    if [ "$got" -eq 0 ]; then fail "$* exited 0"; return; fi
    if [ "$code" != any ] && [ "$got" -ne "$code" ]; then fail "$* exited $got, expected $code"; fi
    lines=$(wc -l <"$WORK/err")
    if [ "$lines" -ne 1 ]; then fail "$* wrote $lines lines on stderr:"; cat "$WORK/err"; return; fi
    if [ "$(cat "$WORK/err")" != "$line" ]; then fail "$*: got '$(cat "$WORK/err")', expected '$line'"; fi
}

expect_error any "pinrope: --frames: 'abc' is not a whole number" --frames abc
expect_error any "pinrope: --frames: -1 is below 0" --frames -1
expect_error any "pinrope: --fixed-dt: '1/60' is not a number" --fixed-dt 1/60
expect_error any "pinrope: --fixed-dt: 0 is not above 0 seconds" --fixed-dt 0
expect_error any "pinrope: --screenshot 59: expected N:FILE" --screenshot 59
expect_error any "pinrope: --screenshot 0:a.png: frames count from 1" --screenshot 0:a.png
expect_error any "pinrope: --screenshot 61:a.png: after the last frame (60)" --frames 60 --screenshot 61:a.png
expect_error any "pinrope: --stages: needs --autoplay" --stages 2
expect_error any "pinrope: --replay: File does not exist: $WORK/none.txt" --replay "$WORK/none.txt"
expect_error any "pinrope: The following argument was not expected: --bogus" --bogus

# Bad content: a replay line and a scene, named with file and line.
printf '1 down 100 100\n2 jump 10 10\n' >"$WORK/bad.replay"
expect_error 2 "pinrope: $WORK/bad.replay:2: unknown event 'jump' (expected down, move, up, cancel, pause, resume or back)" \
    --headless --content "$CONTENT" --replay "$WORK/bad.replay" --frames 5
cp -r "$CONTENT" "$WORK/content"
echo '{"objects": [' >"$WORK/content/scenes/main.json"
"$PINROPE" --headless --data-dir "$WORK/data" --content "$WORK/content" --frames 5 >/dev/null 2>"$WORK/err"
[ $? -eq 2 ] || fail "a broken main scene did not exit 2"
grep -q "^pinrope: .*main.json" "$WORK/err" || fail "a broken main scene: '$(cat "$WORK/err")'"
[ "$(wc -l <"$WORK/err")" -eq 1 ] || fail "a broken main scene wrote more than one line"

# A normal headless run: exit 0 and a PNG of frame 59.
"$PINROPE" --headless --data-dir "$WORK/data" --content "$CONTENT" --fixed-dt 0.0166667 --frames 60 \
    --screenshot "59:$WORK/out.png" --log-file "$WORK/log.txt" >/dev/null 2>"$WORK/err"
[ $? -eq 0 ] || { fail "the headless run did not exit 0"; cat "$WORK/err"; }
[ "$(head -c 8 "$WORK/out.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "no PNG written"
[ -f "$WORK/data/save.db" ] || fail "save.db not created in --data-dir"

[ "$FAILED" -eq 0 ] && echo "cli: all cases passed"
exit "$FAILED"

#!/bin/sh
# The screen checker passes the shipped main and room scenes and the house-ad screens at its three window
# shapes, and names the rule, the widget and the overlap for a small broken scene per rule.
# Arguments: $1 pinrope binary, $2 build content folder, $3 source folder.
set -u
SCREENCHECK=$(dirname "$1")/screencheck
if [ ! -x "$SCREENCHECK" ]; then echo "screencheck not built"; exit 77; fi
FIXTURES=$3/tests/fixtures/screencheck
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
FAILED=0
fail() {
    echo "FAIL: $*"
    FAILED=1
}

if ! "$SCREENCHECK" --content "$2" >"$WORK/shipped.out" 2>&1; then fail "shipped screens: $(cat "$WORK/shipped.out")"; fi
grep -q "2 scene(s) at 3 window size(s), 0 problem(s)" "$WORK/shipped.out" || fail "summary: $(cat "$WORK/shipped.out")"

# expect FIXTURE LINE...: the checker exits 1 on the fixture and prints each line.
CONTENT=$2
expect() {
    name=$1
    shift
    "$SCREENCHECK" --content "$CONTENT" --size 720x1280 "$FIXTURES/$name.json" >"$WORK/$name.out" 2>&1
    status=$?
    [ $status -eq 1 ] || fail "$name: exit status $status, not 1"
    for line in "$@"; do
        grep -qF -- "$line" "$WORK/$name.out" || fail "$name: no line '$line'; got: $(cat "$WORK/$name.out")"
    done
}

expect text_overflow \
    'text_overflow.json at 720x1280: Canvas/Result/Ribbon: text "PICTURE PERFECT!" overflows its 300 x 80 px box by' \
    'Canvas/Result/Price: text "Tap the furniture" is cut short to fit its 60 x 30 px box'
expect text_over_image 'Canvas/Hud/Level: text "LEVEL 1" runs over Canvas/Hud/Coin by'
expect overlap 'Canvas/Room/Next: overlaps Canvas/Room/Buy by 75 x 95 px'
expect under_banner 'Canvas/Room/Back: lies 107 of its 110 px under the banner (the bottom 112 px)'

"$SCREENCHECK" --content "$2" --size 720x1280 --size 1080x2340 "$FIXTURES/sound.json" >"$WORK/sound.out" 2>&1 ||
    fail "sound fixture: $(cat "$WORK/sound.out")"

[ $FAILED -eq 0 ] && echo "screencheck: shipped screens pass, each broken fixture is named"
exit $FAILED

#!/bin/sh
# Plays the real game window as a person would, on a virtual X display with real X pointer events:
# tap start, drag the hand along stage 1's hint line and lift it in the goal, see the success panel, tap
# next, open the shop, buy the first rug (the money of one clear pays for it), and leave. Then checks
# save.db (progress level 2, the rug unlocked, its price paid) and the screenshots of each screen
# (none blank, no two alike).
# Usage: window_play.sh PINROPE CONTENT_DIR SOURCE_DIR
set -u
bin=$1 content=$2 src=$3
for tool in Xvfb xdotool sqlite3 jq; do
    command -v $tool >/dev/null || { echo "skipped: $tool is not installed (scripts/setup installs it)"; exit 77; }
done

# Under AddressSanitizer the X client libraries' own allocations show as leaks at exit; our code's
# leaks are the headless soak's business (scripts/soak).
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"

work=$(mktemp -d)
xvfb_pid="" game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    [ -f "$work/game.txt" ] && tail -15 "$work/game.txt"
    if [ -n "${KEEP_SHOTS:-}" ]; then mkdir -p "$KEEP_SHOTS" && cp "$work"/screen-*.png "$KEEP_SHOTS"/ 2>/dev/null; fi
    exit 1
}

# ---- a display of our own ----
display=""
for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1024x1024x24 -nolisten tcp >"$work/xvfb.txt" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    if [ -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
    kill "$xvfb_pid" 2>/dev/null; xvfb_pid=""
done
[ -n "$display" ] || fail "Xvfb did not start"
export DISPLAY="$display"

# ---- the game, in its window; a screenshot every 10th frame shows what is on screen at any moment ----
shots=""
for frame in $(seq 10 10 6000); do shots="$shots --screenshot $frame:$work/frames/$(printf '%05d' $frame).png"; done
mkdir -p "$work/frames" "$work/data"
# shellcheck disable=SC2086
"$bin" --data-dir "$work/data" --content "$content" $shots >"$work/game.txt" 2>&1 &
game_pid=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Pinrope$' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window showed"
    sleep 0.1
done
[ -n "$window" ] || fail "no game window on $display"

# Window pixels from the 720x1280 reference area, letterboxed into the window.
eval "$(xdotool getwindowgeometry --shell "$window")"  # WIDTH, HEIGHT
to_window() {  # reference x y -> window x y
    awk -v x="$1" -v y="$2" -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
        s = w / 720; if (h / 1280 < s) s = h / 1280
        printf "%d %d", (w - 720 * s) / 2 + x * s + 0.5, (h - 1280 * s) / 2 + y * s + 0.5 }'
}
# Reference pixels from world units, for a camera at the origin of orthographic size `size`.
world_to_reference() {  # world x y size -> reference x y
    awk -v x="$1" -v y="$2" -v size="$3" 'BEGIN { k = 640 / size; printf "%.1f %.1f", 360 + x * k, 640 - y * k }'
}
point_at() {  # reference x y: moves the X pointer there
    # shellcheck disable=SC2046
    xdotool mousemove --window "$window" $(to_window "$1" "$2")
}
tap() {
    point_at "$1" "$2"; sleep 0.05
    xdotool mousedown 1; sleep 0.08; xdotool mouseup 1
}
# The screen as it is now: the newest screenshot that is surely complete (the one before the newest).
capture() {
    sleep 0.4
    newest=$(ls "$work/frames" | sort | tail -2 | head -1)
    [ -n "$newest" ] || fail "no screenshot yet for $1"
    cp "$work/frames/$newest" "$work/screen-$1.png"
}
alive() { kill -0 "$game_pid" 2>/dev/null || fail "the game ended during: $1"; }

# ---- title ----
sleep 2.5
alive "the title"
capture 1-title
tap 360 970  # the title's start button
sleep 2.5
alive "the stage start"
capture 2-stage

# ---- stage 1: the finger follows the hint line, from its first point to its last, in the goal ----
jq -r '.children[] | select(.name == "InGame") | .children[] | select(.name == "Hint")
       | .children[] | select(.name == "HintLine") | .components[] | select(.type == "LineRenderer")
       | ._positions[] | "\(.[0]) \(.[1])"' "$content/stages/01.json" >"$work/hint.txt"
[ -s "$work/hint.txt" ] || fail "stage 1 has no hint line"
set -- $(head -1 "$work/hint.txt")
set -- $(world_to_reference "$1" "$2" 6.4)
point_at "$1" "$2"; sleep 0.1
xdotool mousedown 1
previous="$1 $2"
while read -r wx wy; do
    set -- $(world_to_reference "$wx" "$wy" 6.4)
    set -- $previous "$1" "$2"
    # 30 moves a segment, about a second of dragging for stage 1's straight line.
    for step in $(seq 1 30); do
        point_at $(awk -v a="$1" -v b="$2" -v c="$3" -v d="$4" -v t="$step" \
            'BEGIN { printf "%.1f %.1f", a + (c - a) * t / 30, b + (d - b) * t / 30 }')
        sleep 0.03
    done
    previous="$3 $4"
done <"$work/hint.txt"
sleep 0.3
xdotool mouseup 1
sleep 4
alive "the clear"
capture 3-success

# ---- the success panel (drawn by the stage camera, zoomed out to 8 world units) ----
set -- $(world_to_reference 0 -1.05 8.0)
tap "$1" "$2"  # its next button
sleep 3.5
alive "the next stage"
capture 4-next-stage

# ---- the shop: the HUD button, then the living room's rug and its first variant ----
tap 200 215  # ShopButton: beside the hint in the HUD's second row
sleep 2.5
alive "the shop"
capture 5-room
set -- $(world_to_reference 0.85 -3.1 6.4)  # the rug, relative to the room camera
tap "$1" "$2"
sleep 1.5
capture 6-picker
# The rug lies in the lower half, so the picker moves to the top (centre 370 px down); four entries
# 130 px apart, the first (20 money) leftmost.
tap 165 372
sleep 1.5
capture 7-bought
tap 84 84  # LeaveButton, top left
sleep 2.5
alive "leaving the shop"
capture 8-left

kill -TERM "$game_pid"
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
wait "$game_pid"; status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the game exited with $status after SIGTERM"

# ---- the outcome in save.db ----
db="$work/data/save.db"
level=$("$src/scripts/save-progress" "$db" "$content/settings.json")
[ "$level" = 2 ] || fail "progress level $level, expected 2 after one clear"
unlocked=$(sqlite3 "$db" "SELECT value FROM prefs WHERE key = 'Unlock000'")
[ "$unlocked" = 1 ] || fail "the first rug is not unlocked (Unlock000 = '$unlocked')"
money=$(sqlite3 "$db" "SELECT CAST(value AS INTEGER) FROM prefs WHERE key = 'Money'")
[ "$money" = 0 ] || fail "money $money after spending the clear's 20 on the rug"

# ---- the screenshots: none blank (a single colour packs into a tiny PNG), no two alike ----
for shot in "$work"/screen-*.png; do
    [ "$(stat -c %s "$shot")" -gt 20000 ] || fail "$(basename "$shot") looks blank"
done
duplicates=$(md5sum "$work"/screen-*.png | awk '{ print $1 }' | sort | uniq -d)
[ -z "$duplicates" ] || fail "two screens look the same: $(md5sum "$work"/screen-*.png | grep "$duplicates")"
echo "played in a real window: cleared stage 1, bought the first rug, left the shop; $(ls "$work"/screen-*.png | wc -l) screens checked"

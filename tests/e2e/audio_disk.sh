#!/bin/sh
# The game's sound as SDL's disk audio driver records it. One headless autoplay of one stage writes its
# mix to a file whose loudness must be well above silence (music from the title on, the stage's effects
# over it). A second launch taps the gear on the title and the Sound switch; save.db then holds Sound = 0,
# and a third launch, autoplaying the next stage, must write pure silence: the switch is obeyed after a
# restart, music included.
#
# The disk driver writes 44.1 kHz 16-bit stereo in real time, so each run's file is as long as the run.
# Screen positions are reference pixels (720x1280, origin top left).
#
# Usage: audio_disk.sh PINROPE_BINARY BUILD_CONTENT_DIR SOURCE_DIR
# Exit 0 pass, 1 fail.

set -u
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
content=$(cd "$2" && pwd) || exit 1
source_dir=$(cd "$3" && pwd) || exit 1

fail() {
    echo "audio_disk: FAIL: $*" >&2
    exit 1
}

command -v python3 >/dev/null 2>&1 || fail "python3 is needed to measure the recorded audio"
[ -x "$bin" ] || fail "$bin is not an executable"

work=$(mktemp -d) || fail "cannot create a temp folder"
trap 'rm -rf "$work"' EXIT

# Root mean square of the recorded samples, in 16-bit units (0 is silence).
rms() {
    python3 - "$1" <<'PY'
import array, math, sys
samples = array.array("h")
with open(sys.argv[1], "rb") as f:
    samples.frombytes(f.read())
if sys.byteorder != "little":
    samples.byteswap()
print(int(math.sqrt(sum(s * s for s in samples) / len(samples))) if samples else -1)
PY
}

# The runs draw their frames: a headless run that draws nothing plays a stage in a tenth of a second, less
# than the game takes to open its audio device in the background, and the file would hold a buffer or two.
play_one_stage() {  # $1: the file the mix goes to
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$1" timeout 300 "$bin" --headless --draw-frames --data-dir "$work/data" \
        --content "$content" --fixed-dt 0.0166667 --autoplay --stages 1 >"$work/run.log" 2>&1 ||
        fail "the autoplay did not clear its stage: $(tail -3 "$work/run.log")"
    grep -q "audio on the disk driver" "$work/run.log" || fail "the game did not play on the disk driver"
}

play_one_stage "$work/on.raw"
loud=$(rms "$work/on.raw")
[ "$loud" -ge 200 ] || fail "with Sound on the recording is too quiet (RMS $loud)"

# The gear (top right of the title), the Sound switch, then close.
printf '%s\n' "200 down 650 70" "202 up 650 70" "210 down 500 490" "212 up 500 490" \
    "220 down 360 840" "222 up 360 840" >"$work/sound_off.replay"
SDL_AUDIODRIVER=dummy "$bin" --headless --data-dir "$work/data" --content "$content" --fixed-dt 0.0166667 \
    --frames 240 --replay "$work/sound_off.replay" >"$work/off.log" 2>&1 || fail "the settings run failed"
sound=$(sh "$source_dir/scripts/save-progress" "$work/data/save.db" "$content/settings.json" Sound)
[ "$sound" = 0 ] || fail "the Sound switch did not store Sound = 0 (found $sound)"

play_one_stage "$work/off.raw"
quiet=$(rms "$work/off.raw")
[ "$quiet" -eq 0 ] || fail "with Sound off the recording is not silent (RMS $quiet)"
echo "audio_disk: RMS $loud with Sound on, $quiet with Sound off"

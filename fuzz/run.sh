#!/bin/sh
# Runs every fuzzer of BUILD_DIR for SECONDS each, all at once, and prints the executions of each.
# The corpora grow in BUILD_DIR/corpus/<target> from run to run; they start from the shipped content,
# fuzz/seeds/<target> and the kept crash inputs in tests/fixtures/fuzz/<target>. A crash leaves its
# input in BUILD_DIR/artifacts/<target>/ and makes the run fail.
# Usage: fuzz/run.sh BUILD_DIR SECONDS [extra libFuzzer flags...]
set -u
BUILD=$1
SECONDS_EACH=$2
shift 2
ROOT=$(cd "$(dirname "$0")/.." && pwd)
TARGETS="scene_loader settings remote_config notification_definition replay_script encrypter sprite_reader save_values sound_bank scene_include"

seed() {  # target, files...
    target=$1
    shift
    for file in "$@"; do
        [ -f "$file" ] && cp "$file" "$BUILD/corpus/$target/seed-$(basename "$file")"
    done
}

for target in $TARGETS; do
    mkdir -p "$BUILD/corpus/$target" "$BUILD/artifacts/$target"
    seed "$target" "$ROOT"/fuzz/seeds/"$target"/* "$ROOT"/tests/fixtures/fuzz/"$target"/*
done
seed scene_loader "$ROOT"/content/scenes/*.json "$ROOT"/content/stages/*.json
seed settings "$ROOT"/content/settings.json
seed sprite_reader "$ROOT"/content/sprites/*.svg
seed remote_config "$ROOT"/content/remote/*.json
seed sound_bank "$ROOT"/content/audio/sounds.json
seed scene_include "$ROOT"/content/scenes/*.json "$ROOT"/content/stages/*.json "$ROOT"/content/prefabs/*.json
# The reminder definitions the scenes author inline.
if command -v jq >/dev/null; then
    n=0
    for scene in "$ROOT"/content/scenes/*.json; do
        jq -c '.. | objects | select(has("pushNotificationDefinition")) | .pushNotificationDefinition' "$scene" 2>/dev/null |
            while IFS= read -r definition; do
                n=$((n + 1))
                printf '%s' "$definition" >"$BUILD/corpus/notification_definition/seed-$(basename "$scene" .json)-$n.json"
            done
    done
fi

for target in $TARGETS; do
    dict=""
    case $target in replay_script | encrypter) ;; *) dict="-dict=$ROOT/fuzz/json.dict" ;; esac
    "$BUILD/fuzz/fuzz_$target" "$BUILD/corpus/$target" $dict -max_total_time="$SECONDS_EACH" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$BUILD/artifacts/$target/" "$@" \
        >"$BUILD/fuzz_$target.log" 2>&1 &
done
wait

status=0
printf '%-26s %14s %8s  %s\n' target executions crashes result
for target in $TARGETS; do
    log="$BUILD/fuzz_$target.log"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    # With -fork=N the workers' totals are only in the progress lines ("#RUNS: cov: ...").
    [ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9]*\):* .*/\1/p' "$log" | tail -n 1)
    crashes=$(ls "$BUILD/artifacts/$target" | grep -c -E '^(crash|leak|timeout|oom|slow-unit)-' || true)
    result=ok
    if [ ! -x "$BUILD/fuzz/fuzz_$target" ]; then
        result="NOT BUILT"
        status=1
    elif grep -q -E '^==[0-9]+==ERROR|^SUMMARY: |deadly signal|ALARM: working on the last Unit' "$log"; then
        result="FAILED, see $log"
        status=1
    fi
    printf '%-26s %14s %8s  %s\n' "$target" "${runs:-?}" "$crashes" "$result"
done
exit $status

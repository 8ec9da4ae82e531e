#!/bin/sh
# Peak resident memory of a windowed run: the real executable with a window and a renderer
# under SDL's offscreen video driver, `frames` frames of `scene` (600 frames of island unless
# told): bench/memory.sh BUILD_DIR [scene] [frames] [extra options...]
set -eu
build=$1 scene=${2:-island} frames=${3:-600}
shift $(( $# < 3 ? $# : 3 ))
data=$(mktemp -d)
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy /usr/bin/time -f '%M' -o "$data/peak" \
    "$build/hollowtide" --scene "$scene" --frames "$frames" --data-dir "$data" "$@" >"$data/log" 2>&1 || {
    echo "the run failed:" >&2
    cat "$data/log" >&2
    exit 1
}
kb=$(tail -n 1 "$data/peak")
echo "$scene, $frames frames: peak resident $((kb / 1024)) MB ($kb kB)"
grep -i "renderer" "$data/log" || true
rm -rf "$data"

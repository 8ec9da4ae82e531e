#!/bin/sh
# Frame times and peak memory of a windowed run on a private X server (Xvfb) with SDL's software
# renderer, pinned to one core: the bot plays level `level` at `size` for `frames` frames.
#   bench/frametime.sh BUILD_DIR [WxH] [level] [frames] [extra options...]
# Prints the busy time per frame (frame minus sleep: median and mean), frames per second, the
# share of late frames (longer than 1.25 beats of 60 Hz), the 99th percentile of frame lengths
# and the peak resident memory, then the same busy time over the frames that drew anything. The
# first two seconds (loading, hints) are left out.
# CORE picks the core (default 3); SCENE=name runs a scene instead of a level. The bot is kept
# from rewarded videos (their panel pauses the level for five seconds each), unless VIDEOS=1.
set -eu
build=$1 size=${2:-1920x1080} level=${3:-5} frames=${4:-1320}
shift $(( $# < 4 ? $# : 4 ))
core=${CORE:-3}
work=$(mktemp -d)
trap 'kill "$xpid" 2>/dev/null; rm -rf "$work"' EXIT
# A display of our own: Xvfb picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 2560x1440x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xpid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
mkdir -p "$work/data"
if [ "${VIDEOS:-0}" != 1 ]; then
    sqlite3 "$work/data/prefs.sqlite" "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID; INSERT INTO prefs VALUES ('ADS_DESKTOP_OFFLINE_VIDEOS', 0, 0);"
fi
what="--autoplay --level $level"
[ -n "${SCENE:-}" ] && what="--scene $SCENE"
# shellcheck disable=SC2086
DISPLAY=":$(cat "$work/display")" SDL_AUDIODRIVER=dummy /usr/bin/time -f '%M' -o "$work/peak" \
    taskset -c "$core" "$build/hollowtide" $what --window "$size" --renderer software \
    --frames "$frames" --data-dir "$work/data" --frame-log "$work/frames" "$@" >"$work/log" 2>&1 || {
    echo "the run failed:" >&2
    cat "$work/log" >&2
    exit 1
}
python3 - "$work/frames" "$(tail -n 1 "$work/peak")" "$size" "$what" <<'PY'
import statistics, sys
rows = [tuple(map(float, l.split())) for l in open(sys.argv[1]) if not l.startswith("#")]
rows = rows[120:]  # loading and hints
busy = [b for b, _ in rows]
length = sorted(l for _, l in rows)
beat = 1000 / 60
late = sum(1 for l in length if l > 1.25 * beat) / len(length)
p99 = length[min(len(length) - 1, int(0.99 * len(length)))]
fps = 1000 * len(length) / sum(length)
# Frames that left the screen as it was (nothing moved) take well under a millisecond.
drawn = [b for b in busy if b >= 1.0]
print(f"{sys.argv[3]} {sys.argv[4]}: busy {statistics.median(busy):.2f} ms median, "
      f"{statistics.mean(busy):.2f} ms mean; {fps:.1f} fps; {100 * late:.1f} % late; "
      f"p99 {p99:.1f} ms; peak {int(sys.argv[2]) // 1024} MB; "
      f"{len(drawn)} of {len(busy)} frames drawn, busy {statistics.median(drawn) if drawn else 0:.2f} ms median")
PY

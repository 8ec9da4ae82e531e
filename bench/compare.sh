#!/bin/sh
# Runs one benchmark program from two build folders, interleaved and pinned to one core, so
# the ratio holds on a busy machine: bench/compare.sh BASE_BUILD NEW_BUILD bench_name [filter] [rounds]
set -eu
base=$1 new=$2 name=$3 filter=${4:-.} rounds=${5:-3} core=${CORE:-3}
out=$(mktemp -d)
for i in $(seq "$rounds"); do
    for side in base new; do
        dir=$base; [ "$side" = new ] && dir=$new
        taskset -c "$core" "$dir/$name" --benchmark_filter="$filter" --benchmark_format=json \
            --benchmark_min_time=0.2 2>/dev/null >"$out/$side.$i.json" || true
    done
done
# Median real time per benchmark and side, then the ratio new / base.
python3 - "$out" <<'PY'
import glob, json, statistics, sys, collections
d = sys.argv[1]
times = {}
for side in ("base", "new"):
    t = collections.defaultdict(list)
    for f in sorted(glob.glob(f"{d}/{side}.*.json")):
        try:
            runs = json.load(open(f))["benchmarks"]
        except (ValueError, KeyError):
            continue  # a program that failed leaves no figures for that round
        for b in runs:
            if not b.get("error_occurred"):
                t[b["name"]].append((float(b["real_time"]), b["time_unit"]))
    times[side] = t
print(f"{'benchmark':48} {'base':>12} {'new':>12} {'new/base':>9}")
for name, vals in times["new"].items():
    n = statistics.median(v for v, _ in vals)
    unit = vals[0][1]
    b = times["base"].get(name)
    if b:
        bm = statistics.median(v for v, _ in b)
        print(f"{name:48} {bm:10.2f}{unit:>2} {n:10.2f}{unit:>2} {n / bm:9.3f}")
    else:
        print(f"{name:48} {'-':>12} {n:10.2f}{unit:>2}")
PY
rm -rf "$out"

#!/bin/sh
# The headless rows of the speed work, two builds interleaved on one pinned core so the ratio
# holds on a busy machine: bench/headless.sh BASE_BUILD NEW_BUILD [rounds]
#   play:  --headless --autoplay --level 5, game seconds per wall second, process start included
#   start: the same up to its first frame (--frames 1)
#   island: the island scene headless for 20,000 / 100,000 / 200,000 frames (linear or not)
# Each play also prints its result line: a seeded play must end the same in both builds.
# Beside wall time, the CPU time the run took (user + system) is shown: on a busy machine it
# moves much less than the wall clock.
set -eu
base=$1 new=$2 rounds=${3:-5} core=${CORE:-3}
python3 - "$base" "$new" "$rounds" "$core" <<'PY'
import json, os, resource, shutil, statistics, subprocess, sys, tempfile, time
base, new, rounds, core = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
work = tempfile.mkdtemp(prefix="ht-headless-")

def run(build, args):
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    cmd = ["taskset", "-c", core, os.path.join(build, "hollowtide"), "--headless", "--data-dir", data] + args
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    t = time.perf_counter()
    out = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
    wall = time.perf_counter() - t
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu, out.strip().splitlines()[-1] if out.strip() else ""

cases = [("start, level 5 (ms)", ["--autoplay", "--level", "5", "--seed", "7", "--frames", "1"], "ms")]
for seed in (7, 11):
    cases.append((f"play level 5 seed {seed} (x real time)", ["--autoplay", "--level", "5", "--seed", str(seed)], "rate"))
for frames in (20000, 100000, 200000):
    cases.append((f"island {frames} frames (s)", ["--scene", "island", "--frames", str(frames), "--seed", "7"], "s"))

print(f"{'case':40} {'base':>10} {'new':>10} {'new/base':>9}   {'cpu base':>10} {'cpu new':>10} {'new/base':>9}")
for name, args, unit in cases:
    r = {"base": [], "new": []}
    c = {"base": [], "new": []}
    lines = {}
    n = rounds if not name.startswith("island") else max(1, rounds // 2)
    for _ in range(n):
        for side, build in (("base", base), ("new", new)):
            dt, cpu, line = run(build, args)
            lines[side] = line
            for store, t in ((r, dt), (c, cpu)):
                if unit == "rate":
                    store[side].append(json.loads(line)["duration"] / t)
                elif unit == "ms":
                    store[side].append(t * 1000)
                else:
                    store[side].append(t)
    b, m = statistics.median(r["base"]), statistics.median(r["new"])
    cb, cm = statistics.median(c["base"]), statistics.median(c["new"])
    print(f"{name:40} {b:10.2f} {m:10.2f} {m / b:9.3f}   {cb:10.2f} {cm:10.2f} {cm / cb:9.3f}")
    if unit == "rate":
        print(f"  result {'same' if lines['base'] == lines['new'] else 'DIFFERENT'}: {lines['new']}")
shutil.rmtree(work, ignore_errors=True)
PY

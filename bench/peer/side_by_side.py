#!/usr/bin/env python3
"""Runs the side-by-side scene in busline and in the peer engine, interleaved, on one pinned core.

  python3 bench/peer/side_by_side.py [--build build] [--peer ../shared/peer-godot] [--reps 5] [--core 0]
                                     [--sizes small,middle,large,huge]

Installs the peer (Debian's godot3-server) when it is missing, copies its project to a scratch folder, runs every
size REPS times (busline and the peer back to back, size after size, so that a slow phase of the machine hits both),
checks each run's counters, and prints a table of microseconds per frame (min and median over the reps) and the
ratio of the two minima.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

SIZES = {  # label: cars, zones, components, timed frames, warm-up frames
    "small": (10, 20, 50, 3000, 100),
    "middle": (100, 100, 500, 3000, 100),
    "large": (1000, 1000, 5000, 2500, 100),
    "huge": (10000, 1000, 10000, 150, 20),
}
DT = 0.02


def run(cmd, env, cwd=None, timeout=600):
    out = subprocess.run(cmd, env=env, cwd=cwd, capture_output=True, text=True, timeout=timeout)
    for line in out.stdout.splitlines():
        if line.startswith("BENCH_RESULT "):
            return json.loads(line.split(" ", 1)[1])
    raise RuntimeError(f"{cmd[0]} printed no result (exit {out.returncode}): {out.stderr[-500:]}")


def check_busline(r):
    """What our own run must show: one step a frame, every zone met by the bus alone, even ticks, every ray cast."""
    fails = []
    n, steps = r["n"], r["all_frames"]
    if r["steps"] != steps:
        fails.append(f"{r['steps']} steps in {steps} frames")
    if abs(r["bus_s"] - 15 * DT * steps) > 1e-3 * steps:
        fails.append(f"bus went {r['bus_s']} m")
    for kind in ("enters", "exits"):
        if abs(r[f"zone_{kind}"] - r[f"zone_{kind}_expected"]) > 2:
            fails.append(f"zone {kind} {r[f'zone_{kind}']} of {r[f'zone_{kind}_expected']}")
    if r["foreign_events"]:
        fails.append(f"{r['foreign_events']} zone events from cars")
    if n and not (steps // 26 <= r["timer_fires_min"] == r["timer_fires_max"] <= steps // 25 + 1):
        fails.append(f"ticks per car {r['timer_fires_min']}..{r['timer_fires_max']}")
    if r["ray_casts"] != 3 * n * steps:
        fails.append(f"{r['ray_casts']} rays")
    if abs(r["comp_value_sum"] - r["k"] * DT * steps) > 1e-4 * max(1, r["k"] * DT * steps):
        fails.append(f"components summed {r['comp_value_sum']}")
    return fails


def compare(ours, peer):
    """Counters the two engines must agree on."""
    fails = []
    hit = lambda r: 100.0 * r["ray_hits"] / r["ray_casts"] if r["ray_casts"] else 0
    if abs(hit(ours) - hit(peer)) > 1.0:
        fails.append(f"ray hits {hit(ours):.2f} % here, {hit(peer):.2f} % there")
    if ours["n"] and abs(ours["timer_fires_min"] - peer["timer_fires_min"]) > 1:
        fails.append(f"ticks per car {ours['timer_fires_min']} here, {peer['timer_fires_min']} there")
    if peer["foreign_events"]:
        fails.append("the peer's zones heard cars")
    return fails


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(root, "build"))
    ap.add_argument("--peer", default=os.path.join(os.path.dirname(root), "shared", "peer-godot"))
    ap.add_argument("--reps", type=int, default=5)
    ap.add_argument("--core", type=int, default=0)
    ap.add_argument("--sizes", default="small,middle,large,huge")
    args = ap.parse_args()
    sizes = [s for s in args.sizes.split(",") if s]
    for s in sizes:
        if s not in SIZES:
            sys.exit(f"side_by_side: unknown size {s!r}; the sizes are {', '.join(SIZES)}")
    ours_exe = os.path.join(args.build, "busline_peer")
    if not os.access(ours_exe, os.X_OK):
        sys.exit(f"side_by_side: {ours_exe} is missing: build it with cmake --build {args.build} --target busline_peer")
    if not shutil.which("godot3-server"):
        subprocess.run(["apt-get", "install", "-y", "-qq", "godot3-server"], check=True,
                       env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))
    project = tempfile.mkdtemp(prefix="busline-peer-")
    for name in os.listdir(args.peer):
        if name.endswith((".gd", ".godot", ".tscn")):
            shutil.copy(os.path.join(args.peer, name), project)

    pin = ["taskset", "-c", str(args.core)]
    results = {s: {"busline": [], "peer": []} for s in sizes}
    problems = []
    for rep in range(1, args.reps + 1):
        for s in sizes:
            n, m, k, frames, warmup = SIZES[s]
            env = dict(os.environ, LANG="C.UTF-8", BENCH_N=str(n), BENCH_M=str(m), BENCH_K=str(k),
                       BENCH_F=str(frames), BENCH_WARMUP=str(warmup), BENCH_PROGRESS="0")
            ours = run(pin + [ours_exe], env)
            peer = run(pin + ["godot3-server", "--path", project, "--fixed-fps", "50"], env)
            results[s]["busline"].append(ours)
            results[s]["peer"].append(peer)
            for f in check_busline(ours) + compare(ours, peer):
                problems.append(f"{s} rep {rep}: {f}")
            print(f"{s} rep {rep}: busline {ours['us_per_frame']:.1f} us, peer {peer['us_per_frame']:.1f} us",
                  file=sys.stderr)
    shutil.rmtree(project, ignore_errors=True)

    print("| size | N, M, K | frames | busline us/frame min / median | peer us/frame min / median | "
          "peer / busline (min) | ray hits % busline / peer | zone enters busline / peer |")
    print("|---|---|---|---|---|---|---|---|")
    for s in sizes:
        n, m, k, frames, _ = SIZES[s]
        o = [r["us_per_frame"] for r in results[s]["busline"]]
        p = [r["us_per_frame"] for r in results[s]["peer"]]
        lo, lp = results[s]["busline"][-1], results[s]["peer"][-1]
        hit = lambda r: 100.0 * r["ray_hits"] / max(1, r["ray_casts"])
        print(f"| {s} | {n}, {m}, {k} | {frames} | {min(o):,.1f} / {statistics.median(o):,.1f} | "
              f"{min(p):,.1f} / {statistics.median(p):,.1f} | {min(p) / min(o):.1f} | "
              f"{hit(lo):.2f} / {hit(lp):.2f} | {lo['zone_enters']} / {lp['zone_enters']} |")
    if problems:
        print("\ncounters that do not hold:\n" + "\n".join(problems))
        return 1
    print("\nevery run's counters hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())

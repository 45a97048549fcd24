#!/usr/bin/env python3
"""Times a headless frame of every level: the bot drives each level of both modes with --time-frames, pinned to one
core, and the figures (its own time excluded) come out as a table for docs/speed.md.

  python3 bench/level_frames.py [--build build] [--core 3] [--levels 10] [--warmup 300]
"""
import argparse
import os
import re
import subprocess
import sys

FIGURES = re.compile(r"frame timing: (\d+) frames after \d+ warm-up: median ([\d.]+) us, p99 ([\d.]+) us, "
                     r"mean ([\d.]+) us; mean split: fixed steps ([\d.]+), physics ([\d.]+), per-frame steps "
                     r"([\d.]+), UI ([\d.]+), other ([\d.]+) us; drivers \(.*\) ([\d.]+) us a frame")
MODES = {1: "city", 2: "desert"}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build")
    ap.add_argument("--content", default="content")
    ap.add_argument("--core", type=int, default=3)
    ap.add_argument("--levels", type=int, default=10)
    ap.add_argument("--warmup", type=int, default=300)
    a = ap.parse_args()
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")
    print("| mode | level | frames | median us | p99 us | mean us | fixed | physics | per-frame | UI | other | bot us |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|")
    failed = False
    for mode, name in MODES.items():
        for level in range(1, a.levels + 1):
            cmd = ["taskset", "-c", str(a.core), os.path.join(a.build, "busline"), "autoplay", "--mode", str(mode),
                   "--level", str(level), "--memory-prefs", "--content", a.content, "--time-frames", str(a.warmup)]
            out = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                                 timeout=900)
            m = FIGURES.search(out.stderr)
            if not m:
                print(f"{name} level {level}: no figures (exit {out.returncode}): {out.stderr[-300:]}", file=sys.stderr)
                failed = True
                continue
            f = m.groups()
            print(f"| {name} | {level} | {f[0]} | " + " | ".join(f[1:]) + " |", flush=True)
            failed |= out.returncode != 0
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

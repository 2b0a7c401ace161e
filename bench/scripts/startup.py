#!/usr/bin/env python3
"""Start-up: process start to first frame presented, the display against the minimal
Qt Quick app, run in turns (A B A B ...) so that drift on the machine hits both alike.

The display is bench_display_first_frame: main() of guest-display unchanged (built-in
brand, no deployment file, so unpaired), ending at its first frame; with --paired it
starts paired with pos-sim through the simulator's launch payload and deployment file (as
a display started by the terminal: the empty order, no pairing dialog), the simulator
started once before the pairs. The reference is
bench_minimal_quick --exit-on-first-frame. Both offscreen, software renderer, one
1920x1080 screen, the display with one private home that the warm-up runs fill, as a
display restarted on its terminal has.

  bench/scripts/startup.py [--runs 15] [--warmup 2] [--paired] [--display OTHER_BUILD_BINARY]

Each program prints the moment of its first frame (first-frame-ms, the monotonic clock) and
ends there; start to first frame is measured to that moment, and start to the process's end
(its teardown included) is printed beside it.

Goal: the display's median at most 1.3x the minimal app's, paired and unpaired (the median
of the pairs' ratios is printed too).
"""

import argparse
import os
import shutil
import statistics
import subprocess
import time

import benchlib as b

GOAL = 1.3


def timed(command, env):
    """Seconds from starting the process to its first frame, and to its end."""
    start = time.clock_gettime(time.CLOCK_MONOTONIC)
    result = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    wall = time.clock_gettime(time.CLOCK_MONOTONIC) - start
    if result.returncode != 0:
        raise SystemExit(f"{command[0]} exited with {result.returncode}")
    stamps = [line.split()[1] for line in result.stdout.splitlines() if line.startswith("first-frame-ms ")]
    if not stamps:
        raise SystemExit(f"{command[0]} printed no first-frame-ms line")
    return float(stamps[-1]) / 1000 - start, wall


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--warmup", type=int, default=2)
    parser.add_argument("--paired", action="store_true", help="start paired with pos-sim (the empty order)")
    parser.add_argument("--display", help="another build's bench_display_first_frame, to compare two builds")
    args = parser.parse_args()

    work = b.workdir("gd-startup-")
    display = [args.display or b.binary("bench", "startup", "bench_display_first_frame")]
    minimal = [b.binary("bench", "minimal", "bench_minimal_quick"), "--exit-on-first-frame"]
    print(f"machine: {b.machine_load()}")
    times_a, times_b, walls_a, walls_b = [], [], [], []
    sim = None
    try:
        config = None
        if args.paired:
            sim = b.Simulator(work)
            config = os.path.join(sim.state, "display-config.json")
            with open(os.path.join(sim.state, "launch-payload.json")) as f:
                display.append(f.read().strip())
        # One home for all runs, as a display restarted on its terminal has: the warm-up runs
        # write its settings (pairing, keys), the measured runs start on them.
        home = os.path.join(work, "display")
        env = b.offscreen_env(home, {"GUEST_DISPLAY_CONFIG": config or os.path.join(home, "none.json")})
        for i in range(args.warmup + args.runs):
            a, wall_a = timed(display, env)
            m, wall_m = timed(minimal, env)
            if i >= args.warmup:
                times_a.append(a)
                times_b.append(m)
                walls_a.append(wall_a)
                walls_b.append(wall_m)
    finally:
        if sim:
            sim.close()
        shutil.rmtree(work, ignore_errors=True)

    ratios = [a / m for a, m in zip(times_a, times_b)]

    def row(name, values, unit="ms", scale=1000):
        print(f"{name:34s} min {min(values) * scale:8.1f}  median {statistics.median(values) * scale:8.1f}  "
              f"max {max(values) * scale:8.1f} {unit}")

    print(f"machine after: {b.machine_load()}")
    print(f"{args.runs} pairs after {args.warmup} warm-up pairs, offscreen software 1920x1080, "
          f"display {'paired with pos-sim' if args.paired else 'unpaired'}")
    row("display: start -> first frame", times_a)
    row("minimal app: start -> first frame", times_b)
    row("ratio display / minimal (pairs)", ratios, "", 1)
    ratio = statistics.median(times_a) / statistics.median(times_b)
    print(f"ratio of medians {ratio:.2f} (goal at most {GOAL}: {'met' if ratio <= GOAL else 'NOT met'})")
    row("display: start -> process ended", walls_a)
    row("minimal app: start -> process ended", walls_b)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""The display against a static scene of the same screen, and both against the minimal app.

The scene (bench/scene) is made from "guest-display-cli render --items" of the benchmarks'
50-line order (known guest, loyalty tiles, 10 promotions, 4 dishes, 1920x1080): the same
texts in the same fonts, sizes, colours and places, and the pictures, icons and QR code cut
from the render at their drawn size; it has no services, bus, view models or broker. All
offscreen with the software renderer on one 1920x1080 screen.

  1. start-up, process start to first frame, in turns: the display paired with pos-sim
     (bench_display_first_frame with the launch payload: its first frame is the empty order),
     the scene (its first frame is the whole 50-line order), the minimal app;
  2. resident memory once settled: the real display with the 50-line order pushed through
     pos-sim, the scene, the minimal app, in turns (--rounds).

  bench/scripts/scene.py [--runs 11] [--warmup 2] [--rounds 3] [--settle 8]

Goal: the display at most 1.15x the scene, for start-up and memory. The gap to the minimal
app is split into content (scene / minimal) and architecture (display / scene).
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import time

import benchlib as b
from startup import timed

GOAL = 1.15


def make_scene(sim, work):
    context = sim.order_context(50)
    path = os.path.join(work, "order-50.json")
    with open(path, "w") as f:
        json.dump(context, f, ensure_ascii=False)
    shot, items, scene = (os.path.join(work, name) for name in ("render.png", "items.json", "scene"))
    env = b.offscreen_env(os.path.join(work, "render"))
    env["GUEST_DISPLAY_CONFIG"] = os.path.join(sim.state, "display-config.json")
    subprocess.run([b.binary("tools", "cli", "guest-display-cli"), "render", "--context", path, "--size", "1920x1080",
                    "--out", shot, "--items", items], env=env, check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    made = subprocess.run([b.binary("bench", "scene", "bench_scene"), "--make", items, shot, scene], check=True,
                          capture_output=True, text=True).stdout.strip()
    return context, os.path.join(scene, "scene.qml"), made


def settled_rss(command, env, settle):
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(settle)
        return b.rss_bytes(process.pid)
    finally:
        b.stop(process)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--warmup", type=int, default=2)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--settle", type=float, default=8)
    args = parser.parse_args()

    work = b.workdir("gd-scene-bench-")
    print(f"machine: {b.machine_load()}")
    sim = b.Simulator(work)
    try:
        order, scene, made = make_scene(sim, work)
        print(made)
        scene_cmd = [b.binary("bench", "scene", "bench_scene"), scene]
        minimal_cmd = [b.binary("bench", "minimal", "bench_minimal_quick")]
        with open(os.path.join(sim.state, "launch-payload.json")) as f:
            display_cmd = [b.binary("bench", "startup", "bench_display_first_frame"), f.read().strip()]
        home = os.path.join(work, "display")
        env = b.offscreen_env(home, {"GUEST_DISPLAY_CONFIG": os.path.join(sim.state, "display-config.json")})

        starts = {"display": [], "scene": [], "minimal": []}
        for i in range(args.warmup + args.runs):
            d, _ = timed(display_cmd, env)
            s, _ = timed(scene_cmd + ["--exit-on-first-frame"], env)
            m, _ = timed(minimal_cmd + ["--exit-on-first-frame"], env)
            if i >= args.warmup:
                for key, value in (("display", d), ("scene", s), ("minimal", m)):
                    starts[key].append(value)

        sizes = {"display": [], "scene": [], "minimal": []}
        display = b.start_display(sim, b.offscreen_env(os.path.join(work, "live")))
        try:
            sim.wait_subscribed()
            sim.push(order)
            time.sleep(args.settle)
            for _ in range(args.rounds):
                sizes["display"].append(b.rss_bytes(display.pid))
                sizes["scene"].append(settled_rss(scene_cmd, env, args.settle))
                sizes["minimal"].append(settled_rss(minimal_cmd, env, args.settle))
        finally:
            b.stop(display)
    finally:
        sim.close()
        shutil.rmtree(work, ignore_errors=True)

    print(f"machine after: {b.machine_load()}")
    med = {key: statistics.median(values) for key, values in starts.items()}
    pairs = statistics.median(d / s for d, s in zip(starts["display"], starts["scene"]))
    print(f"start-up, {args.runs} turns after {args.warmup} warm-up turns (medians)")
    for key in ("display", "scene", "minimal"):
        print(f"  {key:8s} {1000 * med[key]:8.1f} ms")
    print(f"  display / scene   {med['display'] / med['scene']:.2f} (turn by turn {pairs:.2f}; goal at most {GOAL}: "
          f"{'met' if med['display'] <= GOAL * med['scene'] else 'NOT met'})")
    print(f"  scene / minimal   {med['scene'] / med['minimal']:.2f} (content)")
    print(f"  display / minimal {med['display'] / med['minimal']:.2f}")
    mem = {key: statistics.median(values) for key, values in sizes.items()}
    print(f"resident memory, {args.rounds} rounds (medians)")
    for key in ("display", "scene", "minimal"):
        print(f"  {key:8s} {b.mb(mem[key]):8.1f} MB")
    print(f"  display / scene   {mem['display'] / mem['scene']:.2f} (goal at most {GOAL}: "
          f"{'met' if mem['display'] <= GOAL * mem['scene'] else 'NOT met'})")
    print(f"  scene / minimal   {mem['scene'] / mem['minimal']:.2f} (content)")
    print(f"  display / minimal {mem['display'] / mem['minimal']:.2f}")


if __name__ == "__main__":
    main()

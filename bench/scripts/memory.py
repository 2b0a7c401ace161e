#!/usr/bin/env python3
"""Resident memory of the display against the scene of the same screen and the minimal app,
in alternating turns, each program fresh, with the mappings that make the difference.

Each round starts, one after the other and each alone: the real display paired with pos-sim
given the benchmarks' 50-line order; the same display on the empty order (paired with a
second pos-sim that never sends a context, as a display starts before the first order); the
scene of the 50-line order (bench/scene, made as scene.py makes it); the minimal app. Each settles for
--settle seconds (the display's settle-time release has run) before its resident size and its
mappings (mapprofile.py's groups) are read. With --cpus, every program is pinned to those
cores (as a 2-core terminal would run it: Qt's thread pool and glibc's heaps follow the count).

  bench/scripts/memory.py [--rounds 3] [--settle 10] [--cpus 0,1]

Goals: the display with the 50-line order at most 1.5x the minimal app and at most 1.15x the
scene.
"""

import argparse
import os
import statistics
import subprocess
import time

import benchlib as b
import mapprofile
from scene import make_scene

PROGRAMS = ("order", "empty", "scene", "minimal")


def pinned(cpus):
    if not cpus:
        return None
    cores = {int(c) for c in cpus.split(",")}
    return lambda: os.sched_setaffinity(0, cores)


def settle_and_read(pid, settle):
    time.sleep(settle)
    return b.rss_bytes(pid), mapprofile.classify(mapprofile.mappings(pid))


def run_display(sim, work, name, context, settle, pin):
    env = b.offscreen_env(os.path.join(work, name))
    env["GUEST_DISPLAY_CONFIG"] = os.path.join(sim.state, "display-config.json")
    with open(os.path.join(sim.state, "launch-payload.json")) as f:
        payload = f.read().strip()
    with open(os.path.join(work, f"{name}.log"), "w") as log:
        process = subprocess.Popen([b.binary("src", "guest-display"), payload], env=env, stdout=log,
                                   stderr=subprocess.STDOUT, preexec_fn=pin)
    try:
        sim.wait_subscribed()
        if context:
            time.sleep(1)
            sim.push(context)
        return settle_and_read(process.pid, settle)
    finally:
        b.stop(process)
        time.sleep(1)


def run_program(command, env, settle, pin):
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=pin)
    try:
        return settle_and_read(process.pid, settle)
    finally:
        b.stop(process)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--settle", type=float, default=10)
    parser.add_argument("--cpus", default="", help="pin every program to these cores, e.g. 0,1")
    parser.add_argument("--min", type=float, default=0.2, help="leave out mapping groups under this many MB")
    parser.add_argument("--keep", action="store_true", help="keep the work folder (logs)")
    args = parser.parse_args()
    pin = pinned(args.cpus)

    work = b.workdir("gd-memory-bench-")
    print(f"machine: {b.machine_load()}" + (f"; pinned to cores {args.cpus}" if args.cpus else ""))
    sim = b.Simulator(work)
    quiet = None
    sizes = {name: [] for name in PROGRAMS}
    groups = {name: [] for name in PROGRAMS}
    try:
        # The simulator answers a subscription with its current context: the empty order
        # needs one that never had any.
        os.makedirs(os.path.join(work, "quiet"))
        quiet = b.Simulator(os.path.join(work, "quiet"))
        order, scene, made = make_scene(sim, work)
        print(made)
        env = b.offscreen_env(os.path.join(work, "reference"))
        for round_index in range(args.rounds):
            seen = {
                "order": run_display(sim, work, f"order-{round_index}", order, args.settle, pin),
                "empty": run_display(quiet, work, f"empty-{round_index}", None, args.settle, pin),
                "scene": run_program([b.binary("bench", "scene", "bench_scene"), scene], env, args.settle, pin),
                "minimal": run_program([b.binary("bench", "minimal", "bench_minimal_quick")], env, args.settle, pin),
            }
            for name, (rss, grouped) in seen.items():
                sizes[name].append(rss)
                groups[name].append(grouped)
            print(f"round {round_index + 1}: " + " | ".join(f"{name} {b.mb(seen[name][0]):.1f} MB" for name in PROGRAMS),
                  flush=True)
    finally:
        if quiet:
            quiet.close()
        sim.close()
        b.finish_workdir(work, args.keep)

    print(f"machine after: {b.machine_load()}")
    med = {name: statistics.median(values) for name, values in sizes.items()}
    print(f"resident memory, medians of {args.rounds} rounds")
    for name in PROGRAMS:
        print(f"  {name:8s} {b.mb(med[name]):7.1f} MB")
    for name in ("order", "empty"):
        print(f"  {name} / minimal {med[name] / med['minimal']:.2f} (goal 1.5)   {name} / scene "
              f"{med[name] / med['scene']:.2f} (goal 1.15)")
    print(f"  scene / minimal {med['scene'] / med['minimal']:.2f} (content)")

    keys = sorted({key for name in PROGRAMS for grouped in groups[name] for key in grouped})
    median_of = {name: {key: statistics.median(g.get(key, 0) for g in groups[name]) for key in keys} for name in PROGRAMS}
    print("mappings, medians in MB:   order    empty    scene  minimal  order-scene")
    rows = sorted(keys, key=lambda key: -(median_of["order"][key] - median_of["scene"][key]))
    for key in rows:
        values = [median_of[name][key] for name in PROGRAMS]
        if max(values) < args.min * 1024 * 1024:
            continue
        print("  " + " ".join(f"{b.mb(v):8.2f}" for v in values) +
              f" {b.mb(median_of['order'][key] - median_of['scene'][key]):+8.2f}  {key}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Resident memory of the display against the length of the order on screen.

The real display, paired with pos-sim (offscreen, software renderer, 1920x1080), is given
the benchmarks' realistic order with 10, 50, 200 and 1,000 lines in turn (each settles
for --settle seconds, so the display's settle-time release has run), then the 50-line order
again, to see whether a long order's memory is given back. The minimal app is measured in
the same run as the reference. With --rounds, each round starts a new display.

  bench/scripts/growth.py [--lines 10,50,200,1000] [--settle 8] [--rounds 1]

Goal: memory with 10, 50, 200 and 1,000 lines within a few MB of each other, and the
50-line order after the 1,000-line one as before it.
"""

import argparse
import statistics
import time

import benchlib as b


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--lines", default="10,50,200,1000", help="order lengths, in the order given")
    parser.add_argument("--settle", type=float, default=8, help="seconds after each order")
    parser.add_argument("--rounds", type=int, default=1, help="rounds, each with a new display and minimal app")
    parser.add_argument("--keep", action="store_true", help="keep the work folder (logs)")
    args = parser.parse_args()
    lengths = [int(n) for n in args.lines.split(",")]

    work = b.workdir("gd-growth-bench-")
    env = b.offscreen_env(work)
    print(f"machine: {b.machine_load()}")
    sim = b.Simulator(work)
    orders = {n: sim.order_context(n) for n in sorted(set(lengths + [50]))}
    steps = [f"{n} lines" for n in lengths] + ["50 lines again"]
    rows = []
    try:
        for round_index in range(args.rounds):
            minimal = b.start_minimal(b.offscreen_env(work))
            time.sleep(args.settle)
            min_rss = b.rss_bytes(minimal.pid)
            b.stop(minimal)
            display = b.start_display(sim, env)
            try:
                sim.wait_subscribed()
                time.sleep(2)
                sizes = []
                for n in lengths + [50]:
                    sim.push(orders[n])
                    time.sleep(args.settle)
                    sizes.append(b.rss_bytes(display.pid))
            finally:
                b.stop(display)
            rows.append([min_rss] + sizes)
            print(f"round {round_index + 1}: minimal {b.mb(min_rss):.1f} MB | " +
                  " | ".join(f"{step} {b.mb(size):.1f} MB" for step, size in zip(steps, sizes)), flush=True)
    finally:
        sim.close()
        b.finish_workdir(work, args.keep)

    med = [statistics.median(column) for column in zip(*rows)]
    min_rss, sizes = med[0], med[1:]
    print(f"machine after: {b.machine_load()}")
    print(f"medians of {len(rows)} round(s), 1920x1080 offscreen software")
    print(f"memory  minimal app      {b.mb(min_rss):8.1f} MB")
    for step, size in zip(steps, sizes):
        print(f"memory  {step:16} {b.mb(size):8.1f} MB  ratio {size / min_rss:.2f}")
    print(f"spread over the lengths  {b.mb(max(sizes) - min(sizes)):8.1f} MB")


if __name__ == "__main__":
    main()

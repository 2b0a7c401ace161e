#!/usr/bin/env python3
"""Memory and idle cost of the display against the minimal Qt Quick app, in one run.

Everything offscreen with the software renderer on one 1920x1080 screen:
  1. the minimal app (bench_minimal_quick), full screen: resident memory once settled,
     CPU over the window while it sits idle;
  2. the real display paired with pos-sim, showing the 50-line order (loyalty tiles,
     10 promotions and 4 recommendations, a known guest): resident memory once settled and
     CPU over the window, in which the promotion carousel turns a page every 6 s;
     then the same order with one promotion and no recommendations, so that nothing moves
     (the static order screen): CPU over the window;
  3. the same display on the idle slideshow of 7 full-HD pictures: the largest resident
     size seen and the CPU over the window (a slide every 6 s).

  bench/scripts/screen.py [--window 60] [--settle 8] [--rounds 1]

Goals: order screen at most 1.5x the minimal app's memory; slideshow at most the minimal
app plus three decoded screen-size pictures; static order screen CPU no more than the
minimal app idle; slideshow CPU only its slides.
"""

import argparse
import statistics
import time

import benchlib as b


def ratio(value, reference):
    return f"{value / reference:.2f}" if reference > 0 else "n/a (reference used no CPU tick)"


def measure_minimal(env, settle, window):
    process = b.start_minimal(env)
    try:
        time.sleep(settle)
        rss = b.rss_bytes(process.pid)
        cpu, wall, _ = b.sample(process.pid, window)
        return rss, cpu, wall
    finally:
        b.stop(process)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--window", type=float, default=60, help="seconds of each CPU window")
    parser.add_argument("--settle", type=float, default=8, help="seconds to wait after each change")
    parser.add_argument("--rounds", type=int, default=1, help="rounds of minimal app then display")
    parser.add_argument("--keep", action="store_true", help="keep the work folder (logs)")
    args = parser.parse_args()

    work = b.workdir("gd-screen-bench-")
    env = b.offscreen_env(work)
    print(f"machine: {b.machine_load()}")
    sim = b.Simulator(work)
    display = None
    rows = []
    try:
        display = b.start_display(sim, env)
        sim.wait_subscribed()
        order = sim.order_context(50)
        still = sim.order_context(50)
        still["order"]["loyalty"]["promotions"] = still["order"]["loyalty"]["promotions"][:1]
        still["order"]["loyalty"]["recommendations"] = []
        idle = sim.idle_context(7)
        for round_index in range(args.rounds):
            min_rss, min_cpu, min_wall = measure_minimal(b.offscreen_env(work), args.settle, args.window)

            sim.push(order)
            time.sleep(args.settle)
            order_rss = b.rss_bytes(display.pid)
            order_cpu, order_wall, _ = b.sample(display.pid, args.window)

            sim.push(still)
            time.sleep(args.settle)
            still_cpu, still_wall, _ = b.sample(display.pid, args.window)

            sim.push(idle)
            time.sleep(args.settle)
            show_cpu, show_wall, sizes = b.sample(display.pid, args.window)
            show_rss = max(sizes)
            rows.append((min_rss, min_cpu / min_wall, order_rss, order_cpu / order_wall, still_cpu / still_wall, show_rss,
                         show_cpu / show_wall))
            print(f"round {round_index + 1}: minimal {b.mb(min_rss):.1f} MB {100 * min_cpu / min_wall:.2f}% CPU | "
                  f"order {b.mb(order_rss):.1f} MB {100 * order_cpu / order_wall:.2f}% | "
                  f"static order {100 * still_cpu / still_wall:.2f}% | "
                  f"slideshow max {b.mb(show_rss):.1f} MB {100 * show_cpu / show_wall:.2f}%", flush=True)
            sim.push(order)  # the next round starts from the order again
    finally:
        b.stop(display)
        sim.close()
        b.finish_workdir(work, args.keep)

    med = [statistics.median(column) for column in zip(*rows)]
    min_rss, min_cpu, order_rss, order_cpu, still_cpu, show_rss, show_cpu = med
    bound = min_rss + 3 * b.SCREEN_PICTURE_BYTES
    tick = 1 / b.TICKS / args.window  # the resolution of the kernel's CPU accounting
    print(f"machine after: {b.machine_load()}")
    print(f"medians of {len(rows)} round(s), CPU windows of {args.window:.0f} s, 1920x1080 offscreen software")
    print(f"memory  minimal app          {b.mb(min_rss):8.1f} MB")
    print(f"memory  50-line order        {b.mb(order_rss):8.1f} MB  ratio {order_rss / min_rss:.2f} (goal at most 1.5: "
          f"{'met' if order_rss <= 1.5 * min_rss else 'NOT met'})")
    print(f"memory  slideshow (largest)  {b.mb(show_rss):8.1f} MB  bound minimal + 3 pictures = {b.mb(bound):.1f} MB "
          f"({'met' if show_rss <= bound else 'NOT met'}); ratio to minimal {show_rss / min_rss:.2f}")
    print(f"cpu     minimal app idle     {100 * min_cpu:8.2f} % of one core")
    print(f"cpu     order, carousel      {100 * order_cpu:8.2f} %  ratio {ratio(order_cpu, min_cpu)} (a page every 6 s)")
    print(f"cpu     static order screen  {100 * still_cpu:8.2f} %  ratio {ratio(still_cpu, min_cpu)} "
          f"(goal no more than the minimal app: {'met' if still_cpu <= min_cpu + tick else 'NOT met'})")
    print(f"cpu     idle slideshow       {100 * show_cpu:8.2f} %  ratio {ratio(show_cpu, min_cpu)}")


if __name__ == "__main__":
    main()

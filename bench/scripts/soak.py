#!/usr/bin/env python3
"""Soak: many varied contexts through the real broker into the real display, unattended.

Starts pos-sim (with its private RabbitMQ) and guest-display offscreen at 1920x1080,
paired through the launch payload, then has the simulator publish COUNT contexts at
RATE a second (orders of varying length, guests, promotions with the simulator's
pictures, one picture address in ten never seen before, an idle slideshow every 40
contexts). Every few seconds it records the display's resident memory and the size of
its picture cache folder. It stops by itself when every context is out and the display
has had DRAIN seconds to take the last ones, or at --max-minutes, and then stops the
display and the simulator.

  bench/scripts/soak.py                         # 100,000 contexts at 30/s: about 56 minutes
  bench/scripts/soak.py --count 6000 --rate 50 --warmup 2000   # the short run (2 minutes)
  bench/scripts/soak.py --count 1200 --rate 10 --heaptrack      # leaks, under heaptrack

Goal: resident memory growth under 5 MB between the warm-up mark (by default a tenth of
the run: the 10,000th context of 100,000; the first few hundred contexts fill fonts'
glyph caches, the log sender's bounded buffer and the like) and the end; the picture cache within its bound; with
--heaptrack, no leak reported (heaptrack_print's summary, and the leaks from the
display's own code listed).
"""

import argparse
import csv
import os
import re
import subprocess
import time

import benchlib as b

CACHE_BOUND = 256 * 1024 * 1024  # ServiceImageCache::defaultMaxBytes
TRIM_SLACK = 20 * 32 * 1024 * 1024  # the cache trims every 20 downloads, pictures up to 32 MB


def folder_bytes(path):
    total = 0
    for entry_root, _, files in os.walk(path):
        for name in files:
            try:
                total += os.path.getsize(os.path.join(entry_root, name))
            except OSError:
                pass
    return total


def mean_before(samples, sent_mark, n=5):
    before = [s for s in samples if s["sent"] <= sent_mark][-n:]
    return sum(s["rss"] for s in before) / len(before) if before else None


def heaptrack_summary(data_file):
    text = subprocess.run(["heaptrack_print", "--print-leaks", "1", "-f", data_file], capture_output=True,
                          text=True).stdout
    summary = [line for line in text.splitlines()
               if re.match(r"^(total runtime|calls to allocation functions|temporary memory allocations|"
                           r"peak heap memory consumption|peak RSS|total memory leaked|suppressed leaks)", line)]
    return text, summary


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--count", type=int, default=100000)
    parser.add_argument("--rate", type=float, default=30, help="contexts a second")
    parser.add_argument("--every", type=float, default=2, help="seconds between samples")
    parser.add_argument("--drain", type=float, default=10)
    parser.add_argument("--max-minutes", type=float, default=75)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--warmup", type=int, help="the context after which memory must stay flat "
                                                   "(default: a tenth of the count)")
    parser.add_argument("--heaptrack", action="store_true", help="run the display under heaptrack")
    parser.add_argument("--csv", help="write the samples here")
    parser.add_argument("--keep", action="store_true", help="keep the work folder (logs, heaptrack data)")
    args = parser.parse_args()

    work = b.workdir("gd-soak-")
    env = b.offscreen_env(work)
    cache = os.path.join(env["GUEST_DISPLAY_HOME"], "cache")
    heaptrack_file = os.path.join(work, "display.heaptrack")
    wrapper = ("heaptrack", "-o", heaptrack_file) if args.heaptrack else ()
    print(f"machine: {b.machine_load()}")
    sim = b.Simulator(work)
    display = None
    pid = None
    samples = []
    started = time.monotonic()
    stopped_by = "count"
    try:
        display = b.start_display(sim, env, wrapper)
        sim.wait_subscribed(600 if args.heaptrack else 120)
        # Under heaptrack the display's pid is the child of the wrapper's shell.
        pid = display.pid
        if args.heaptrack:
            for _ in range(100):
                children = subprocess.run(["pgrep", "-P", str(display.pid), "-f", "guest-display"], capture_output=True,
                                          text=True).stdout.split()
                if children:
                    pid = int(children[0])
                    break
                time.sleep(0.2)
        sim.call("POST", "/control/soak", {"action": "start", "count": args.count, "per_second": args.rate,
                                           "seed": args.seed})
        done_at = None
        while True:
            time.sleep(args.every)
            if display.poll() is not None:
                code = display.returncode
                stopped_by = (f"the display exited (signal {-code})" if code < 0 else
                              f"the display exited (code {code})")
                break
            soak = sim.state_now()["soak"]
            row = {"t": round(time.monotonic() - started, 1), "sent": soak["sent"], "rss": b.rss_bytes(pid),
                   "cpu": b.cpu_seconds(pid), "cache": folder_bytes(cache)}
            samples.append(row)
            if len(samples) % 15 == 0:
                print(f"{row['t']:7.0f} s  sent {row['sent']:7d}  rss {b.mb(row['rss']):7.1f} MB  "
                      f"cache {b.mb(row['cache']):7.1f} MB", flush=True)
            if not soak["running"]:
                done_at = done_at or time.monotonic()
                if time.monotonic() - done_at >= args.drain:
                    break
            if time.monotonic() - started > args.max_minutes * 60:
                stopped_by = "time bound"
                sim.call("POST", "/control/soak", {"action": "stop"})
                break
    finally:
        if display and pid != display.pid:
            # The display itself first; heaptrack then writes its data and exits.
            try:
                os.kill(pid, 15)
            except ProcessLookupError:
                pass
            try:
                display.wait(300)
            except subprocess.TimeoutExpired:
                pass
        b.stop(display, 120)
        sim.close()

    if args.csv:
        with open(args.csv, "w", newline="") as f:
            writer = csv.DictWriter(f, fieldnames=["t", "sent", "rss", "cpu", "cache"])
            writer.writeheader()
            writer.writerows(samples)
    sent = samples[-1]["sent"] if samples else 0
    mark = args.warmup if args.warmup else max(1, sent // 10)
    warm = mean_before(samples, mark)
    end = sum(s["rss"] for s in samples[-5:]) / min(5, len(samples)) if samples else None
    print(f"machine after: {b.machine_load()}")
    print(f"stopped by: {stopped_by}; contexts sent {sent} of {args.count} at {args.rate}/s in "
          f"{samples[-1]['t'] if samples else 0:.0f} s{' under heaptrack' if args.heaptrack else ''}")
    if warm and end:
        growth = end - warm
        print(f"resident at the warm-up mark (context {mark}): {b.mb(warm):.1f} MB; at the end: {b.mb(end):.1f} MB; "
              f"growth {b.mb(growth):+.2f} MB (goal under 5 MB: {'met' if growth < 5 * 1024 * 1024 else 'NOT met'})")
        print(f"resident largest {b.mb(max(s['rss'] for s in samples)):.1f} MB, smallest after the mark "
              f"{b.mb(min(s['rss'] for s in samples if s['sent'] >= mark)):.1f} MB")
    largest_cache = max((s["cache"] for s in samples), default=0)
    print(f"picture cache largest {b.mb(largest_cache):.1f} MB, bound {b.mb(CACHE_BOUND):.0f} MB "
          f"({'within' if largest_cache <= CACHE_BOUND + TRIM_SLACK else 'BEYOND'} the bound and its trim step)")
    if args.heaptrack:
        data = [f for f in os.listdir(work) if f.startswith("display.heaptrack")]
        if data:
            text, summary = heaptrack_summary(os.path.join(work, data[0]))
            with open(os.path.join(work, "heaptrack.txt"), "w") as f:
                f.write(text)
            for line in summary:
                print("heaptrack: " + line)
            print(f"heaptrack report: {os.path.join(work, 'heaptrack.txt')}")
            args.keep = True
        else:
            print("heaptrack wrote no data")
    b.finish_workdir(work, args.keep)


if __name__ == "__main__":
    main()

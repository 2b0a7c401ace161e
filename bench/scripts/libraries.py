#!/usr/bin/env python3
"""What loading the secure link's and the QR codes' libraries at start costs: the most that
loading them after the first frame (dlopen behind their interfaces) could save.

The minimal app is started in turns without and with the display's libraries that it does
not link (OpenSSL's libssl and libcrypto, rabbitmq-c, libsodium, zint) preloaded, so that
they are mapped and relocated at start as in the display. Printed: start to first frame
(medians of the turns) and resident memory once settled, with and without.

  bench/scripts/libraries.py [--runs 15] [--warmup 2] [--settle 4]
"""

import argparse
import os
import shutil
import statistics
import subprocess
import time

import benchlib as b
from startup import timed

LIBRARIES = ["ssl", "crypto", "rabbitmq", "sodium", "zint"]


def library_paths():
    display = subprocess.run(["ldd", b.binary("src", "guest-display")], capture_output=True, text=True).stdout
    paths = []
    for line in display.splitlines():
        parts = line.split()
        if len(parts) >= 3 and parts[1] == "=>" and any(parts[0].startswith(f"lib{name}.so") for name in LIBRARIES):
            paths.append(parts[2])
    return paths


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--warmup", type=int, default=2)
    parser.add_argument("--settle", type=float, default=4)
    args = parser.parse_args()
    paths = library_paths()
    print(f"machine: {b.machine_load()}")
    print("preloaded: " + " ".join(os.path.basename(p) for p in paths))
    work = b.workdir("gd-libraries-")
    try:
        plain = b.offscreen_env(work)
        loaded = dict(plain, LD_PRELOAD=":".join(paths))
        minimal = [b.binary("bench", "minimal", "bench_minimal_quick")]
        without, with_ = [], []
        for i in range(args.warmup + args.runs):
            a, _ = timed(minimal + ["--exit-on-first-frame"], plain)
            c, _ = timed(minimal + ["--exit-on-first-frame"], loaded)
            if i >= args.warmup:
                without.append(a)
                with_.append(c)
        sizes = []
        for env in (plain, loaded, plain, loaded):
            process = subprocess.Popen(minimal, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(args.settle)
            sizes.append(b.rss_bytes(process.pid))
            b.stop(process)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"machine after: {b.machine_load()}")
    a, c = statistics.median(without), statistics.median(with_)
    print(f"start -> first frame, {args.runs} turns: without {1000 * a:.1f} ms, with {1000 * c:.1f} ms, "
          f"difference {1000 * (c - a):+.1f} ms ({c / a:.3f}x)")
    plain_rss, loaded_rss = statistics.median(sizes[0::2]), statistics.median(sizes[1::2])
    print(f"resident once settled: without {b.mb(plain_rss):.1f} MB, with {b.mb(loaded_rss):.1f} MB, "
          f"difference {b.mb(loaded_rss - plain_rss):+.1f} MB")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Resident memory of running processes, mapping by mapping, grouped by what holds it.

Reads /proc/PID/smaps and /proc/PID/task: files are grouped by library (code and data
together), anonymous memory by kind: the main heap ([heap]), glibc's per-thread heaps
(arenas: 64 MB reservations aligned to 64 MB), thread stacks (a mapping just above a guard
page), and other anonymous mappings (large blocks mapped on their own, the QML engine's
JavaScript heap and compiled units, the window's backing store). With two PIDs, the second
is the reference and a column of differences is printed.

  bench/scripts/mapprofile.py PID [REFERENCE_PID] [--min 0.05]
"""

import argparse
import os
import re

ARENA = 64 * 1024 * 1024
HEADER = re.compile(r"^([0-9a-f]+)-([0-9a-f]+) (\S+) \S+ \S+ \S+\s*(.*)$")


def mappings(pid):
    """(start, end, perms, name, rss bytes) of each mapping."""
    result = []
    current = None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            match = HEADER.match(line)
            if match:
                if current:
                    result.append(current)
                current = [int(match[1], 16), int(match[2], 16), match[3], match[4].strip(), 0]
            elif line.startswith("Rss:") and current:
                current[4] = int(line.split()[1]) * 1024
    if current:
        result.append(current)
    return result


def library(name):
    base = os.path.basename(name)
    return re.sub(r"\.so[.0-9]*$", "", base)


def classify(maps):
    groups = {}

    def add(key, rss):
        groups[key] = groups.get(key, 0) + rss

    for i, (start, end, perms, name, rss) in enumerate(maps):
        if name == "[heap]":
            add("heap: main thread's arena ([heap])", rss)
        elif name.startswith("["):
            add(f"kernel {name}", rss)
        elif name:
            add(f"file {library(name)}", rss)
        elif start % ARENA == 0 and i + 1 < len(maps) and maps[i + 1][0] == end and maps[i + 1][2].startswith("---") \
                and maps[i + 1][1] - start == ARENA:
            add("heap: other threads' arenas", rss)
        elif start % ARENA == 0 and end - start == ARENA and perms.startswith("rw"):
            add("heap: other threads' arenas", rss)
        elif i > 0 and maps[i - 1][2].startswith("---") and maps[i - 1][1] == start and maps[i - 1][1] - maps[i - 1][0] \
                == 4096 and end - start >= 128 * 1024:
            add("thread stacks", rss)
        else:
            add("anonymous, other (own mappings, JS heap, pictures)", rss)
    return groups


def threads(pid):
    names = []
    for tid in sorted(os.listdir(f"/proc/{pid}/task"), key=int):
        with open(f"/proc/{pid}/task/{tid}/comm") as f:
            names.append(f.read().strip())
    return names


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("pid", type=int)
    parser.add_argument("reference", type=int, nargs="?")
    parser.add_argument("--min", type=float, default=0.05, help="leave out rows under this many MB")
    args = parser.parse_args()
    mb = 1024 * 1024
    mine = classify(mappings(args.pid))
    ref = classify(mappings(args.reference)) if args.reference else {}
    keys = sorted(set(mine) | set(ref), key=lambda k: -(mine.get(k, 0) - ref.get(k, 0) if ref else mine.get(k, 0)))
    print(f"threads of {args.pid}: {', '.join(threads(args.pid))}")
    if args.reference:
        print(f"threads of {args.reference}: {', '.join(threads(args.reference))}")
    for key in keys:
        a, r = mine.get(key, 0), ref.get(key, 0)
        if max(a, r) < args.min * mb:
            continue
        if args.reference:
            print(f"{a / mb:8.2f} {r / mb:8.2f} {(a - r) / mb:+8.2f}  {key}")
        else:
            print(f"{a / mb:8.2f}  {key}")
    total, total_ref = sum(mine.values()), sum(ref.values())
    if args.reference:
        print(f"{total / mb:8.2f} {total_ref / mb:8.2f} {(total - total_ref) / mb:+8.2f}  total")
    else:
        print(f"{total / mb:8.2f}  total")


if __name__ == "__main__":
    main()

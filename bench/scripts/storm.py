#!/usr/bin/env python3
"""Storm: thousands of contexts a second, and a body of many keys, into the real display.

Starts pos-sim (with its private RabbitMQ) and guest-display offscreen at 1920x1080,
paired through the launch payload. First it publishes a context with an unknown object of
KEYS keys (unless --keys 0) and takes the time until the display has refused it. Then the
simulator publishes COUNT varied contexts at RATE a second, followed at once by one last
context of its own. The display's resident memory is sampled every 50 ms throughout, and
for a minute afterwards.

Figures: the longest time the display's event loop stood still (its own "Цикл событий
стоял" lines, logged from 1 s up), the time from publishing the last context to the
display applying it, peak memory against the memory before the storm, memory 10 s and
60 s after, and how many contexts were replaced before they were drawn.

  bench/scripts/storm.py                             # 5,000 at 3,230/s, 200,000 keys
  bench/scripts/storm.py --count 20000 --rate 10000 --keys 400000
"""

import argparse
import datetime
import os
import re
import threading
import time
import urllib.request

import benchlib as b

LOG_TIME = re.compile(r"^(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d+) ")


def log_lines(path):
    with open(path, errors="replace") as f:
        return f.read().splitlines()


def logged_at(line):
    match = LOG_TIME.match(line)
    return datetime.datetime.strptime(match.group(1), "%Y-%m-%d %H:%M:%S.%f").timestamp() if match else None


def lines_since(path, since):
    """The log file is trimmed as it grows: lines are told by their time, not their place."""
    return [line for line in log_lines(path) if (logged_at(line) or 0) >= since]


def wait_for_line(path, text, since, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for line in lines_since(path, since):
            if text in line:
                return line
        time.sleep(0.05)
    return None


class LogFollower(threading.Thread):
    """Keeps every line of the display's log file, which trims itself as it grows."""

    def __init__(self, path):
        super().__init__(daemon=True)
        self.path = path
        self.seen = set()
        self.lines = []
        self.running = True

    def run(self):
        while self.running:
            self.poll()
            time.sleep(0.02)

    def poll(self):
        try:
            for line in log_lines(self.path):
                if line not in self.seen:
                    self.seen.add(line)
                    self.lines.append(line)
        except OSError:
            pass

    def since(self, when):
        return [line for line in list(self.lines) if (logged_at(line) or 0) >= when]


class Sampler(threading.Thread):
    def __init__(self, pid):
        super().__init__(daemon=True)
        self.pid = pid
        self.samples = []
        self.running = True

    def run(self):
        while self.running:
            try:
                self.samples.append((time.monotonic(), b.rss_bytes(self.pid)))
            except (OSError, RuntimeError):
                return
            time.sleep(0.05)

    def peak(self, since):
        return max((rss for t, rss in self.samples if t >= since), default=0)

    def at(self, when):
        return min(self.samples, key=lambda s: abs(s[0] - when))[1] if self.samples else 0


def phase_pause(follower, since):
    """The longest pause of the event loop in the watch that began at since (it ends 10 s
    after the last message)."""
    line = wait_for_lines(follower, "Цикл событий: наибольший перерыв ms[", since, 60)
    return int(re.search(r"ms\[(\d+)\]", line).group(1)) if line else "n/a"


def wait_for_lines(follower, text, since, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for line in follower.since(since):
            if text in line:
                return line
        time.sleep(0.1)
    return None


def many_keys_body(sim, display_terminal, keys):
    members = ",".join(f'"{i:x}":0' for i in range(keys))
    return ('{"method": "create_task", "data": {"terminal_id": "%s", "component_key": "vistel-app", '
            '"method": "vistel_update_context", "payload": {"terminalId": "%s", "extra": {%s}}}}'
            % (display_terminal, sim.info["plugin_terminal_id"], members)).encode()


def publish_raw(sim, body):
    request = urllib.request.Request(sim.control + "/control/publish", data=body, method="POST",
                                     headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(request, timeout=60) as reply:
        reply.read()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--count", type=int, default=5000)
    parser.add_argument("--rate", type=float, default=3230, help="contexts a second")
    parser.add_argument("--keys", type=int, default=200000, help="keys of the unknown object (0: none)")
    parser.add_argument("--emoji", type=int, default=10000, help="emoji in one name (0: no such context)")
    parser.add_argument("--after", type=float, default=60, help="seconds of sampling after the storm")
    parser.add_argument("--keep", action="store_true", help="keep the work folder (logs)")
    args = parser.parse_args()

    work = b.workdir("gd-storm-")
    env = b.offscreen_env(work)
    print(f"machine: {b.machine_load()}")
    sim = b.Simulator(work)
    display = None
    # The display writes its log file only with this switch on.
    with open(os.path.join(env["GUEST_DISPLAY_HOME"], "settings.ini"), "w") as f:
        f.write("[General]\nServiceDebug.keyCachedLogsInFile=true\n")
    log = os.path.join(env["GUEST_DISPLAY_HOME"], "documents", "app_logs.txt")
    began = time.time()
    try:
        display = b.start_display(sim, env)
        sim.wait_subscribed(120)
        time.sleep(5)
        sampler = Sampler(display.pid)
        sampler.start()
        follower = LogFollower(log)
        follower.start()
        time.sleep(1)
        before = b.rss_bytes(display.pid)
        me = sim.state_now()["displays"][0]["terminal_id"]

        if args.keys:
            body = many_keys_body(sim, me, args.keys)
            sent = time.time()
            publish_raw(sim, body)
            refused = wait_for_line(log, "Failed decode payload", sent - 0.001, 300)
            took = (logged_at(refused) - sent) if refused else None
            print(f"many keys: {args.keys} keys, {len(body) / 1e6:.1f} MB body, refused "
                  f"{'after %.2f s' % took if took is not None else 'NOT within 300 s'}; "
                  f"longest pause {phase_pause(follower, sent)} ms")

        if args.emoji:
            context = sim.order_context(5)
            context["order"]["orderItems"][0]["primary"]["name"] = "\U0001F355" * args.emoji
            sent = time.time()
            sim.push(context)
            print(f"a name of {args.emoji} emoji: longest pause {phase_pause(follower, sent)} ms")

        mark = time.time() - 0.001
        storm_start = time.monotonic()
        sim.call("POST", "/control/soak", {"action": "start", "count": args.count, "per_second": args.rate, "seed": 1})
        while sim.state_now()["soak"]["running"]:
            time.sleep(0.02)
        storm_took = time.monotonic() - storm_start
        last = sim.order_context(5)
        last["order"]["id"] = "storm-last"
        published = time.time()
        published_mono = time.monotonic()
        sim.push(last)
        applied = wait_for_line(log, "orderId[storm-last]", mark, 120)
        settle = (logged_at(applied) - published) if applied else None
        time.sleep(args.after)
        sampler.running = False
        sampler.join()
        follower.running = False
        follower.join()
        follower.poll()

        lines = follower.since(mark)
        superseded = sum(int(m.group(1)) for line in lines
                         for m in [re.search(r"Контексты заменены более новым до показа count\[(\d+)\]", line)] if m)
        applied_count = sum(1 for line in lines if "Применяем app context" in line)
        received = sum(1 for line in lines if "Received method[create_task]" in line)
        stalls = [int(m.group(1)) for line in follower.since(began)
                  for m in [re.search(r"Цикл событий стоял ms\[(\d+)\]", line)] if m]
        print(f"storm: {args.count} contexts at {args.rate:.0f}/s asked, published in {storm_took:.2f} s")
        print(f"received {received}, applied {applied_count}, replaced before drawn {superseded}")
        print(f"last context applied {'%.3f s after publishing' % settle if settle is not None else 'NOT within 120 s'}")
        pauses = [int(m.group(1)) for line in follower.since(mark)
                  for m in [re.search(r"Цикл событий: наибольший перерыв ms\[(\d+)\]", line)] if m]
        print(f"event loop stood still over 1 s: {len(stalls)} times{', longest %d ms' % max(stalls) if stalls else ''}; "
              f"longest pause during the storm: {max(pauses) if pauses else 'n/a'} ms")
        print(f"resident before {b.mb(before):.1f} MB, peak {b.mb(sampler.peak(storm_start)):.1f} MB, "
              f"10 s after {b.mb(sampler.at(published_mono + 10)):.1f} MB, "
              f"{args.after:.0f} s after {b.mb(sampler.samples[-1][1]):.1f} MB")
    finally:
        b.stop(display, 60)
        sim.close()
    b.finish_workdir(work, args.keep)


if __name__ == "__main__":
    main()

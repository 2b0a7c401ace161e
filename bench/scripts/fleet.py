#!/usr/bin/env python3
"""Fleet: N real displays against one pos-sim, on one broker or on a three-node cluster.

Starts pos-sim with N pairings (--displays N, no script; with --cluster a private cluster of
three RabbitMQ nodes behind haproxy) and N guest-display processes offscreen and headless,
each with its own home folder, its own pairing and a small screen. Once every display has
subscribed it measures:

- memory: the resident size of each display, and what the broker grew by per display
  (the broker's resident size, all nodes, before the displays came and after);
- fan-out: one published context, from the publish to applied on every display (the
  display's log line "Применяем app context ... orderId[...]"), p50, p99 and max over every
  display and several contexts;
- broker restart (one broker): the broker is restarted and a context posted right after;
  the time until every display shows it, and the peak requests a second on the token and
  terminals services during the recovery;
- with --cluster, instead: the node that leads the first display's queue, which also
  carries every display's connection (the balancer fills the first live node), is
  killed; one context is posted right after the kill (while the node is down) and one
  5 s after; the time until every display shows the second, whether every display got
  the first, and the same peaks.

  bench/scripts/fleet.py --displays 10
  bench/scripts/fleet.py --displays 50 --cluster

Results are printed and written as JSON into the work folder. Nothing here is part of the
test command.
"""

import argparse
import datetime
import json
import os
import re
import statistics
import subprocess
import sys
import time
import urllib.error

import benchlib as b

RECONNECTED = re.compile(r"^(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d+) \[I\] .*полный реконнект успешен")
APPLIED = re.compile(r"^(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d+) \[I\] .*Применяем app context .*orderId\[([^\]]*)\]")
SMALL_SCREEN = (320, 240)


def small_env(workdir):
    """Offscreen, software renderer, one small screen, a private home with its log file on."""
    os.makedirs(os.path.join(workdir, "home"), exist_ok=True)
    config = os.path.join(workdir, "screen.json")
    with open(config, "w") as f:
        json.dump({"screens": [{"name": "fleet", "x": 0, "y": 0, "width": SMALL_SCREEN[0], "height": SMALL_SCREEN[1],
                                "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}, f)
    with open(os.path.join(workdir, "home", "settings.ini"), "w") as f:
        f.write("[General]\nServiceDebug.keyCachedLogsInFile=true\n")
    env = dict(os.environ)
    env["QT_QPA_PLATFORM"] = "offscreen:configfile=" + config
    env["QT_QUICK_BACKEND"] = "software"
    env.pop("GUEST_DISPLAY_SNAPSHOT", None)
    env["GUEST_DISPLAY_HOME"] = os.path.join(workdir, "home")
    return env


class Display:
    def __init__(self, index, workdir, sim):
        self.index = index
        self.dir = os.path.join(workdir, f"display-{index}")
        env = small_env(self.dir)
        env["GUEST_DISPLAY_CONFIG"] = os.path.join(sim.state, "display-config.json")
        with open(os.path.join(sim.state, f"launch-payload-{index}.json")) as f:
            payload = f.read().strip()
        self.out = open(os.path.join(self.dir, "output.txt"), "w")
        self.process = subprocess.Popen([b.binary("src", "guest-display"), payload], env=env, stdout=self.out,
                                        stderr=subprocess.STDOUT)
        self.log_path = os.path.join(self.dir, "home", "documents", "app_logs.txt")

    def applied(self):
        """{order id: first time applied (epoch seconds)} from the display's log."""
        seen = {}
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                for line in f:
                    match = APPLIED.match(line)
                    if match and match.group(2) not in seen:
                        at = datetime.datetime.strptime(match.group(1), "%Y-%m-%d %H:%M:%S.%f")
                        seen[match.group(2)] = at.timestamp()
        except FileNotFoundError:
            pass
        return seen

    def reconnected_after(self, since):
        """When the first full reconnect after `since` (epoch seconds) succeeded, or None."""
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                for line in f:
                    match = RECONNECTED.match(line)
                    if match:
                        at = datetime.datetime.strptime(match.group(1), "%Y-%m-%d %H:%M:%S.%f").timestamp()
                        if at >= since:
                            return at
        except FileNotFoundError:
            pass
        return None

    def close(self):
        b.stop(self.process)
        self.out.close()


class FleetSimulator(b.Simulator):
    def __init__(self, workdir, displays, cluster):
        # A cluster takes a minute or more to form.
        super().__init__(workdir, ["--displays", str(displays)] + (["--broker-cluster", "3"] if cluster else []),
                         ready_seconds=300)

    def broker_pids(self):
        broker = self.state_now()["broker"]
        if "cluster" in broker:
            return [node["pid"] for node in broker["cluster"]["nodes"] if node["pid"]]
        return [broker["pid"]]

    def broker_rss(self):
        return sum(b.rss_bytes(pid) for pid in self.broker_pids())

    def broker_memory(self):
        """The broker's own account (all nodes), and its resident size."""
        memory = self.call("GET", "/control/broker/memory")
        memory["rss"] = self.broker_rss()
        return memory

    def post_order(self, order_id):
        context = b.test_context("empty_order")
        context["order"]["id"] = order_id
        self.push(context)
        return time.time()


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, max(0, int(round(share * (len(ordered) - 1)))))]


def wait_applied(displays, order_id, timeout):
    """{display index: applied time} for the displays that applied the order in time."""
    deadline = time.monotonic() + timeout
    found = {}
    while time.monotonic() < deadline:
        for display in displays:
            if display.index not in found:
                at = display.applied().get(order_id)
                if at is not None:
                    found[display.index] = at
        if len(found) == len(displays):
            break
        time.sleep(0.5)
    return found


def peaks(sim, since, until):
    """Peak requests in one second of the token and terminals services within [since, until]."""
    requests = sim.state_now()["requests"]
    result = {}
    for service in ("token", "terminals"):
        seconds = requests.get(service, {}).get("per_second", [])
        window = [count for second, count in seconds if int(since) <= second <= int(until) + 1]
        result[service] = max(window, default=0)
        result[service + "_series"] = [[second - int(since), count] for second, count in seconds
                                       if int(since) <= second <= int(until) + 1]
    return result


def memory(sim, displays, before):
    """Per display: its resident size; the broker's growth by its own account (connections,
    channels and queues of the displays), and by resident size (noisier: the VM's heaps)."""
    sizes = [b.rss_bytes(d.process.pid) for d in displays]
    after = sim.broker_memory()
    count = len(displays)
    return {"display_rss_mb_mean": b.mb(statistics.mean(sizes)), "display_rss_mb_max": b.mb(max(sizes)),
            "broker_nodes": after["nodes"],
            "broker_total_mb_before": b.mb(before["total"]), "broker_total_mb_after": b.mb(after["total"]),
            "broker_kb_per_display": (after["total"] - before["total"]) / count / 1024,
            "broker_connections_and_queues_kb_per_display": (after["connections"] + after["queues"]
                                                             - before["connections"] - before["queues"]) / count / 1024,
            "broker_rss_mb_before": b.mb(before["rss"]), "broker_rss_mb_after": b.mb(after["rss"]),
            "broker_rss_kb_per_display": (after["rss"] - before["rss"]) / count / 1024,
            # The kinds that grew most, per display.
            "broker_growth_kb_per_display_by_kind": dict(sorted(
                ((kind, (after["by_kind"].get(kind, 0) - before["by_kind"].get(kind, 0)) / count / 1024)
                 for kind in after["by_kind"]), key=lambda item: -item[1])[:6])}


def fan_out(sim, displays, rounds):
    latencies = []
    missing = 0
    for i in range(rounds):
        order_id = f"fan-{i}"
        posted = sim.post_order(order_id)
        found = wait_applied(displays, order_id, 60)
        missing += len(displays) - len(found)
        latencies += [(at - posted) * 1000 for at in found.values()]
        time.sleep(1)
    return {"samples": len(latencies), "missing": missing, "p50_ms": percentile(latencies, 0.5),
            "p99_ms": percentile(latencies, 0.99), "max_ms": max(latencies)}


def recovery(sim, displays, order_id, started, timeout=300):
    found = wait_applied(displays, order_id, timeout)
    finished = time.time()
    times = sorted(at - started for at in found.values())
    reconnects = sorted(at - started for at in (d.reconnected_after(started) for d in displays) if at is not None)
    result = {"recovered": len(found), "of": len(displays),
              "reconnected": len(reconnects),
              "reconnected_p50_s": percentile(reconnects, 0.5) if reconnects else None,
              "reconnected_max_s": reconnects[-1] if reconnects else None,
              "all_shown_after_s": times[-1] if len(found) == len(displays) else None,
              "p50_s": percentile(times, 0.5) if times else None}
    result.update(peaks(sim, started - 1, finished))
    return result


def broker_restart(sim, displays):
    started = time.time()
    sim.call("POST", "/control/broker", {"action": "restart"})
    up = time.time()
    sim.post_order("after-restart")
    result = recovery(sim, displays, "after-restart", started)
    result["broker_down_s"] = up - started
    return result


def node_kill(sim, displays):
    started = time.time()
    sim.call("POST", "/control/broker?display=1", {"action": "kill", "node": "leader"})
    sim.post_order("while-down")
    time.sleep(max(0.0, started + 5 - time.time()))
    sim.post_order("after-kill")
    result = recovery(sim, displays, "after-kill", started)
    kept = wait_applied(displays, "while-down", 10)
    result["while_down_shown_on"] = len(kept)
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--displays", type=int, default=10)
    parser.add_argument("--cluster", action="store_true", help="three broker nodes behind haproxy; one is killed")
    parser.add_argument("--rounds", type=int, default=5, help="contexts for the fan-out figure")
    parser.add_argument("--settle", type=float, default=15, help="seconds to wait after every display subscribed")
    args = parser.parse_args()

    workdir = b.workdir("fleet-")
    print(f"fleet: {args.displays} displays{' on a 3-node cluster' if args.cluster else ''}; work folder {workdir}",
          flush=True)
    print(f"fleet: {b.machine_load()}", flush=True)
    sim = FleetSimulator(workdir, args.displays, args.cluster)
    displays = []
    results = {"displays": args.displays, "cluster": args.cluster, "load_before": b.machine_load()}
    try:
        time.sleep(2)
        broker_before = sim.broker_memory()
        try:  # becomes the current context that each subscription returns (409: nobody to send it to yet)
            sim.push({"orderOpened": False, "greetingText": "Добро пожаловать", "roundingRule": "Down"})
        except urllib.error.HTTPError as error:
            if error.code != 409:
                raise
        started = time.monotonic()
        for i in range(1, args.displays + 1):
            displays.append(Display(i, workdir, sim))
        deadline = time.monotonic() + 120 + args.displays * 3
        while time.monotonic() < deadline:
            connected = [d for d in sim.state_now()["displays"] if d["subscribed"]]
            if len(connected) >= args.displays:
                break
            for display in displays:
                if display.process.poll() is not None:
                    raise SystemExit(f"display {display.index} stopped; see {display.dir}")
            time.sleep(1)
        else:
            raise SystemExit("not every display subscribed in time")
        results["all_subscribed_after_s"] = time.monotonic() - started
        print(f"fleet: every display subscribed after {results['all_subscribed_after_s']:.1f} s", flush=True)
        time.sleep(args.settle)
        results["memory"] = memory(sim, displays, broker_before)
        print(f"fleet: memory {json.dumps(results['memory'])}", flush=True)
        results["fan_out"] = fan_out(sim, displays, args.rounds)
        print(f"fleet: fan-out {json.dumps(results['fan_out'])}", flush=True)
        if args.cluster:
            results["node_kill"] = node_kill(sim, displays)
            print(f"fleet: node kill {json.dumps(results['node_kill'])}", flush=True)
        else:
            results["broker_restart"] = broker_restart(sim, displays)
            print(f"fleet: broker restart {json.dumps(results['broker_restart'])}", flush=True)
        results["load_after"] = b.machine_load()
    finally:
        for display in displays:
            display.close()
        sim.close()
    with open(os.path.join(workdir, "fleet.json"), "w") as f:
        json.dump(results, f, indent=2, ensure_ascii=False)
    print(f"fleet: results in {os.path.join(workdir, 'fleet.json')}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

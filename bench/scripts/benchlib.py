"""Shared helpers of the whole-process benchmarks: the simulator, the display, the
reference app, and what /proc says about a process. Standard library only."""

import json
import os
import shutil
import signal
import subprocess
import tempfile
import time
import urllib.request

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BUILD = os.environ.get("BUILD_DIR", os.path.join(ROOT, "build"))
SCREEN = (1920, 1080)
PAGE = os.sysconf("SC_PAGE_SIZE")
TICKS = os.sysconf("SC_CLK_TCK")
# A decoded full-HD picture, 32 bits a pixel.
SCREEN_PICTURE_BYTES = SCREEN[0] * SCREEN[1] * 4


def test_context(name):
    """A context of tests/data/contexts, as a terminal sends it."""
    with open(os.path.join(ROOT, "tests", "data", "contexts", name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def binary(*parts):
    path = os.path.join(BUILD, *parts)
    if not os.access(path, os.X_OK):
        raise SystemExit(f"{path} is missing: build first (scripts/build.sh)")
    return path


def offscreen_env(workdir, extra=None):
    """Offscreen, software renderer, one 1920x1080 screen, a private display home."""
    os.makedirs(workdir, exist_ok=True)
    config = os.path.join(workdir, "screen.json")
    with open(config, "w") as f:
        json.dump({"screens": [{"name": "bench", "x": 0, "y": 0, "width": SCREEN[0], "height": SCREEN[1],
                                "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]}, f)
    env = dict(os.environ)
    env["QT_QPA_PLATFORM"] = "offscreen:configfile=" + config
    env["QT_QUICK_BACKEND"] = "software"
    env.pop("GUEST_DISPLAY_SNAPSHOT", None)
    env["GUEST_DISPLAY_HOME"] = os.path.join(workdir, "home")
    os.makedirs(env["GUEST_DISPLAY_HOME"], exist_ok=True)
    if extra:
        env.update(extra)
    return env


def rss_bytes(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) * 1024
    raise RuntimeError("no VmRSS")


def cpu_seconds(pid):
    """User plus system time of the process so far (all its threads)."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def sample(pid, seconds, every=0.5):
    """CPU seconds used over the window and the resident sizes seen during it."""
    start_cpu = cpu_seconds(pid)
    start = time.monotonic()
    sizes = []
    while time.monotonic() - start < seconds:
        sizes.append(rss_bytes(pid))
        time.sleep(every)
    used = cpu_seconds(pid) - start_cpu
    return used, time.monotonic() - start, sizes


def mb(value):
    return value / (1024 * 1024)


def stop(process, timeout=20):
    if process and process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class Simulator:
    """pos-sim with its private broker, no scripted shift."""

    def __init__(self, workdir, arguments=(), ready_seconds=180):
        self.state = os.path.join(workdir, "pos-sim")
        self.log = open(os.path.join(workdir, "pos-sim.log"), "w")
        self.process = subprocess.Popen([binary("tools", "pos-sim", "pos-sim"), "--state-dir", self.state, "--no-script",
                                         *arguments], stdout=self.log, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + ready_seconds
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise SystemExit(f"pos-sim stopped; see {self.log.name}")
            if os.path.exists(os.path.join(self.state, "sim.json")) and self._ready():
                break
            time.sleep(0.5)
        else:
            raise SystemExit(f"pos-sim not ready; see {self.log.name}")
        with open(os.path.join(self.state, "sim.json")) as f:
            self.info = json.load(f)
        self.control = self.info["control_url"]
        self.images = self.info["services_url"] + "/images/"

    def _ready(self):
        with open(self.log.name) as f:
            return any(line.strip() == "pos-sim ready" for line in f)

    def call(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.control + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=30) as reply:
            return json.loads(reply.read() or b"null")

    def state_now(self):
        return self.call("GET", "/control/state")

    def wait_subscribed(self, timeout=120):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            displays = self.state_now()["displays"]
            if displays and all(d["subscribed"] for d in displays):
                return
            time.sleep(0.5)
        raise SystemExit("the display did not connect to the simulator")

    def push(self, context):
        context = dict(context)
        context["terminalId"] = self.info["plugin_terminal_id"]
        return self.call("POST", "/control/context", context)

    def idle_context(self, slides=7):
        context = test_context("idle")
        context["greetingPromoImages"] = [f"{self.images}slide-{i}.png" for i in range(1, slides + 1)]
        return context

    def order_context(self, lines=50):
        """The benchmarks' realistic order with the simulator's pictures."""
        text = subprocess.run([binary("bench", "common", "bench_context_json"), str(lines)], check=True,
                              capture_output=True, text=True).stdout
        context = json.loads(text)
        loyalty = context["order"]["loyalty"]
        promos = ["promo-double-points.png", "promo-dessert.png"]
        dishes = ["dish-pelmeni.png", "dish-syrniki.png", "dish-mors.png", "dish-blini.png"]
        for i, promotion in enumerate(loyalty["promotions"]):
            promotion["imageUrl"] = self.images + promos[i % len(promos)]
        for i, dish in enumerate(loyalty["recommendations"]):
            dish["imageUrl"] = self.images + dishes[i % len(dishes)]
        context["order"]["client"]["imageUrl"] = self.images + "avatar-anna.png"
        context["greetingPromoImages"] = [f"{self.images}slide-{i}.png" for i in range(1, 4)]
        return context

    def close(self):
        stop(self.process, 60)
        self.log.close()


def start_display(sim, env, wrapper=()):
    """The real display, paired with the simulator through its launch payload."""
    env = dict(env)
    env["GUEST_DISPLAY_CONFIG"] = os.path.join(sim.state, "display-config.json")
    with open(os.path.join(sim.state, "launch-payload.json")) as f:
        payload = f.read().strip()
    log = open(os.path.join(os.path.dirname(sim.state), "display.log"), "w")
    process = subprocess.Popen([*wrapper, binary("src", "guest-display"), payload], env=env, stdout=log,
                               stderr=subprocess.STDOUT)
    return process


def start_minimal(env):
    return subprocess.Popen([binary("bench", "minimal", "bench_minimal_quick")], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def workdir(prefix):
    return tempfile.mkdtemp(prefix=prefix)


def finish_workdir(work, keep):
    """Removes the work folder, or names it when it is kept."""
    if keep:
        print(f"work folder: {work}")
    else:
        shutil.rmtree(work, ignore_errors=True)


def machine_load():
    with open("/proc/loadavg") as f:
        load = f.read().split()[:3]
    return f"load average {' '.join(load)} on {os.cpu_count()} cores"

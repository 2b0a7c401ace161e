#!/usr/bin/env python3
"""Renders the home screen over every brand, preset, theme, size and test context, and the
staff dialogs, into a folder; or compares two such folders item for item and pixel for pixel.

A change that must not change the look (a refactoring) is checked with
    scripts/render-matrix.py render before/   (on the old build)
    scripts/render-matrix.py render after/    (on the new build)
    scripts/render-matrix.py compare before/ after/
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
PRESETS = ["basic", "classic", "modern"]
THEMES = ["light", "dark"]
SIZES = ["1920x1080", "1024x768", "1000x1000", "800x480", "1080x1920"]
DIALOGS = ["connect", "settings_pin", "status", "confirm", "error"]


def has_pictures(context):
    text = context.read_text(encoding="utf-8")
    return any(key in text for key in ('"imageUrl"', '"greetingPromoImages"', '"greetingLogoImage"'))


def contexts():
    # Contexts with outside pictures are left out: what a picture from a host that does not
    # resolve looks like depends on when its look-up fails.
    found = sorted((ROOT / "tests" / "data" / "contexts").glob("*.json"))
    return [None] + [context for context in found if not has_pictures(context)]


def jobs():
    for brand in sorted((ROOT / "config" / "brands").glob("*.json")):
        for preset in PRESETS:
            for theme in THEMES:
                look = ["--build-config", str(brand), "--preset", preset, "--theme", theme]
                tag = f"{brand.stem}-{preset}-{theme}"
                for size in SIZES:
                    for context in contexts():
                        name = context.stem if context else "empty"
                        args = look + ["--size", size] + (["--context", str(context)] if context else [])
                        yield f"{tag}-{size}-{name}", args
                for dialog in DIALOGS:
                    yield f"{tag}-dialog-{dialog}", look + ["--dialog", dialog]


def render_one(cli, out, name, args):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", QT_QUICK_BACKEND="software")
    command = [cli, "render", *args, "--out", str(out / f"{name}.png"), "--items", str(out / f"{name}.json")]
    done = subprocess.run(command, env=env, capture_output=True, text=True, timeout=120)
    return name, done.returncode, done.stderr


def render(out, cli, workers):
    out.mkdir(parents=True, exist_ok=True)
    failed = 0
    with concurrent.futures.ThreadPoolExecutor(workers) as pool:
        for name, code, err in pool.map(lambda j: render_one(cli, out, *j), list(jobs())):
            if code != 0:
                failed += 1
                print(f"{name}: exit {code}: {err.strip()[-300:]}", file=sys.stderr)
    print(f"rendered into {out}, {failed} failed")
    return 1 if failed else 0


def digest(path):
    return hashlib.sha256(path.read_bytes()).hexdigest() if path.exists() else None


def compare(before, after):
    names = sorted({p.stem for p in before.glob("*.json")} | {p.stem for p in after.glob("*.json")})
    differing = 0
    for name in names:
        a, b = before / f"{name}.json", after / f"{name}.json"
        if not a.exists() or not b.exists():
            differing += 1
            print(f"{name}: only in {'after' if b.exists() else 'before'}")
            continue
        items_a, items_b = json.loads(a.read_text()), json.loads(b.read_text())
        if items_a != items_b:
            differing += 1
            first = next((i for i, (x, y) in enumerate(zip(items_a, items_b)) if x != y), min(len(items_a), len(items_b)))
            print(f"{name}: items differ at {first}: {items_a[first:first + 1]} -> {items_b[first:first + 1]}")
        elif digest(before / f"{name}.png") != digest(after / f"{name}.png"):
            differing += 1
            print(f"{name}: same items, pixels differ")
    print(f"{len(names)} renders compared, {differing} differ")
    return 1 if differing else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    r = sub.add_parser("render")
    r.add_argument("out", type=pathlib.Path)
    r.add_argument("--cli", default=str(ROOT / "build" / "tools" / "cli" / "guest-display-cli"))
    r.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    c = sub.add_parser("compare")
    c.add_argument("before", type=pathlib.Path)
    c.add_argument("after", type=pathlib.Path)
    args = parser.parse_args()
    if args.command == "render":
        return render(args.out, args.cli, args.jobs)
    return compare(args.before, args.after)


if __name__ == "__main__":
    sys.exit(main())

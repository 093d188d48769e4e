#!/usr/bin/env python3
"""The browser build's harness against the native one: every play script, on several seeds,
must print the same bytes on stdout and stderr and end with the same status. A difference is
a fault of the port (number formatting, locale data, the mapping of random draws).

Both programs run under libfaketime with the wall clock stopped at one instant, since the
headless device clocks start at the real time and the dumps show them.

    play_compare.py --native build/casino --cli build-web/casino-cli.js [--seeds 1,7] SCRIPT...
"""

import argparse
import concurrent.futures
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

FAKETIME_LIBS = [
    "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1",
    "/usr/lib/aarch64-linux-gnu/faketime/libfaketime.so.1",
]


def clock_env():
    lib = next((p for p in FAKETIME_LIBS if os.path.exists(p)), None)
    if lib is None:
        sys.exit("play_compare: libfaketime is missing (apt-get install faketime)")
    env = dict(os.environ)
    env.update(LD_PRELOAD=lib, FAKETIME="2026-03-01 10:00:00", FAKETIME_DONT_FAKE_MONOTONIC="1",
               LC_ALL="", LANG="C.UTF-8", NODE_PATH="")
    return env


def run(cmd, env):
    # A folder of its own for the store: with the wall clock stopped, names that the C library
    # draws from the clock would meet between runs side by side.
    with tempfile.TemporaryDirectory(prefix="casino-compare-") as tmp:
        p = subprocess.run(cmd, env={**env, "TMPDIR": tmp}, capture_output=True, timeout=600)
    return p.returncode, p.stdout, p.stderr


def first_difference(a: bytes, b: bytes) -> str:
    """Where two outputs part: the dump's line and, for JSON, the first field that differs."""
    la, lb = a.split(b"\n"), b.split(b"\n")
    for i, (x, y) in enumerate(zip(la, lb)):
        if x == y:
            continue
        try:
            path = diff_path(json.loads(x), json.loads(y), "")
        except ValueError:
            path = None
        if path:
            return f"line {i + 1}: {path}"
        return f"line {i + 1}: {x[:160]!r} != {y[:160]!r}"
    return f"{len(la)} lines != {len(lb)} lines"


def diff_path(x, y, path):
    if type(x) is not type(y):
        return f"{path or '/'}: {x!r:.80} != {y!r:.80}"
    if isinstance(x, dict):
        for k in sorted(set(x) | set(y)):
            if k not in x or k not in y:
                return f"{path}/{k}: only in {'native' if k in x else 'browser'}"
            d = diff_path(x[k], y[k], f"{path}/{k}")
            if d:
                return d
    elif isinstance(x, list):
        if len(x) != len(y):
            return f"{path}: {len(x)} items != {len(y)}"
        for i, (u, v) in enumerate(zip(x, y)):
            d = diff_path(u, v, f"{path}[{i}]")
            if d:
                return d
    elif x != y:
        return f"{path}: {x!r:.80} != {y!r:.80}"
    return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--native", required=True)
    ap.add_argument("--cli", required=True)
    ap.add_argument("--seeds", default="1,7,20241")
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("scripts", nargs="+")
    a = ap.parse_args()
    node = shutil.which("node")
    if not node:
        sys.exit("play_compare: node is missing")
    env = clock_env()
    cases = [(s, seed) for s in a.scripts for seed in a.seeds.split(",")]

    def one(case):
        script, seed = case
        args = ["play", "--script", script, "--seed", seed]
        native = run([a.native] + args, env)
        web = run([node, a.cli] + args, env)
        return script, seed, native, web

    failures = 0
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        for script, seed, native, web in pool.map(one, cases):
            name = f"{pathlib.Path(script).name} seed {seed}"
            if native == web:
                print(f"same  {name}: status {native[0]}, {len(native[1])} bytes")
                continue
            failures += 1
            if native[0] != web[0]:
                print(f"DIFF  {name}: status {native[0]} != {web[0]}: {web[2].decode(errors='replace')[:300]}")
            elif native[1] != web[1]:
                print(f"DIFF  {name}: stdout, {first_difference(native[1], web[1])}")
            else:
                print(f"DIFF  {name}: stderr {native[2][:200]!r} != {web[2][:200]!r}")
    print(f"play_compare: {len(cases) - failures} of {len(cases)} runs print the same")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""The lobby's frame in WebAssembly under Node.js against the native frame benchmark: runs the
two in turn, several times (a busy machine moves either figure), and prints each one's best and
median time per frame and their ratio (the budget: at most 2x native).

    frame_compare.py --native-bench build/casino_bench --web-bench build-web/casino-frame-bench.js [--runs 5]
"""

import argparse
import os
import re
import statistics
import subprocess
import sys

SCENES = {"Main": "BM_FrameMain", "Chests": "BM_FrameChests"}


def native(bench, env):
    out = subprocess.run([bench, "--benchmark_filter=^(" + "|".join(SCENES.values()) + ")$"],
                         capture_output=True, text=True, env=env, check=True).stdout
    figures = {}
    for scene, name in SCENES.items():
        m = re.search(rf"^{name}\s+([\d.]+) (ns|us|ms)", out, re.M)
        figures[scene] = float(m.group(1)) * {"ns": 1e-3, "us": 1, "ms": 1e3}[m.group(2)]
    return figures


def web(bench, env):
    out = subprocess.run(["node", os.path.abspath(bench), *SCENES], capture_output=True, text=True, env=env, check=True,
                         cwd=os.path.dirname(os.path.abspath(bench))).stdout
    return {m.group(1): float(m.group(2)) for m in re.finditer(r"^frame (\S+)\s+([\d.]+) us mean", out, re.M)}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--native-bench", required=True)
    ap.add_argument("--web-bench", required=True)
    ap.add_argument("--runs", type=int, default=5)
    args = ap.parse_args()
    env = {**os.environ, "SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy"}
    runs = {"native": [], "web": []}
    for _ in range(args.runs):
        runs["native"].append(native(args.native_bench, env))
        runs["web"].append(web(args.web_bench, env))
    for scene in SCENES:
        n = [r[scene] for r in runs["native"]]
        w = [r[scene] for r in runs["web"]]
        print(f"frame {scene:7s} native {min(n):6.2f} us best, {statistics.median(n):6.2f} median | "
              f"WebAssembly {min(w):6.2f} us best, {statistics.median(w):6.2f} median | "
              f"ratio {min(w) / min(n):.2f} best, {statistics.median(w) / statistics.median(n):.2f} median")
    return 0


if __name__ == "__main__":
    sys.exit(main())

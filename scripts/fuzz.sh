#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer + ASan + UBSan) and runs each for SECONDS
# (default 60) on its committed seed corpus and dictionary. New inputs the fuzzer finds go to
# build-fuzz/corpus/<target>; a crash, leak, hang or sanitizer report stops the run.
#   scripts/fuzz.sh [--workers W] [--runs N] [SECONDS] [TARGET...]
# --workers runs W processes per target on one shared corpus; --runs stops a target once
# the workers together have executed N inputs (SECONDS then only caps the time). The
# executions of all workers are summed in the last line of each target.
#
# Leaks are looked for when each process ends, not after every input: the targets keep
# caches (ICU's, the harness's scenes) that grow during an input, and the leak check libFuzzer
# then runs after such an input scans the whole heap, which made the slow targets ten times
# slower. Memory lost on every input still shows at the end, with its allocation stack.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
workers=1
runs=0
while [[ $# -gt 0 ]]; do
    case "$1" in
        --workers) workers="$2"; shift 2 ;;
        --runs) runs="$2"; shift 2 ;;
        *) break ;;
    esac
done
seconds="${1:-60}"
shift || true
build="$here/build-fuzz"

"$here/scripts/setup.sh" --no-build
if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
    sudo_cmd=()
    [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends clang libclang-rt-dev >/dev/null
fi

mkdir -p "$build"
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCASINO_FUZZ=ON \
    -DCASINO_TESTS=OFF -DCASINO_BENCH=OFF >"$build/configure.log" 2>&1 || { tail -20 "$build/configure.log"; exit 1; }
cmake --build "$build" -j"$(nproc)" >"$build/build.log" 2>&1 || { grep -E "error" -A3 "$build/build.log" | head -40; exit 1; }

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
    for f in "$here"/fuzz/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# The targets that read files write one per input: a memory file system keeps that cheap.
[[ -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm
for t in "${targets[@]}"; do
    name="${t#fuzz_}"
    corpus="$build/corpus/$name"
    logs="$build/logs/$name"
    rm -rf "$logs"
    mkdir -p "$corpus" "$logs"
    args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -detect_leaks=0
          -artifact_prefix="$logs/")
    [[ -f "$here/fuzz/dict/$name.dict" ]] && args+=(-dict="$here/fuzz/dict/$name.dict")
    [[ $runs -gt 0 ]] && args+=(-runs=$(( (runs + workers - 1) / workers )))
    limit="${seconds}s"; [[ $runs -gt 0 ]] && limit="$limit or $runs executions"
    echo "== $t for $limit on $workers worker(s)"
    status=0
    if [[ $workers -gt 1 ]]; then
        # Each worker reads the others' finds every half minute: rereading a growing corpus
        # every second took a sixth of their time.
        (cd "$logs" && "$build/$t" "${args[@]}" -jobs="$workers" -workers="$workers" -reload=30 "$corpus" "$here/fuzz/corpus/$name" \
            >"$logs/main.log" 2>&1) || status=$?
    else
        "$build/$t" "${args[@]}" "$corpus" "$here/fuzz/corpus/$name" >"$logs/fuzz-0.log" 2>&1 || status=$?
    fi
    grep -h -E "^(==[0-9]+==ERROR|SUMMARY)" "$logs"/*.log | head -5 || true
    total=$(grep -h "stat::number_of_executed_units" "$logs"/fuzz-*.log | awk '{ n += $2 } END { print n + 0 }')
    echo "$t: $total executions, exit status $status"
    [[ $status -eq 0 ]] || { echo "fuzz.sh: $t found a fault (logs and the input in $logs)"; exit 1; }
done

#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer + ASan + UBSan) and runs each for SECONDS
# (default 60) on its committed seed corpus and dictionary. New inputs the fuzzer finds go to
# build-fuzz/corpus/<target>; a crash, leak, hang or sanitizer report stops the run.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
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
for t in "${targets[@]}"; do
    name="${t#fuzz_}"
    corpus="$build/corpus/$name"
    mkdir -p "$corpus"
    args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1)
    [[ -f "$here/fuzz/dict/$name.dict" ]] && args+=(-dict="$here/fuzz/dict/$name.dict")
    echo "== $t for ${seconds}s"
    "$build/$t" "${args[@]}" "$corpus" "$here/fuzz/corpus/$name" 2>&1 | grep -E "stat::number_of_executed_units|ERROR|SUMMARY|Done" || true
    [[ ${PIPESTATUS[0]} -eq 0 ]] || { echo "fuzz.sh: $t found a fault (see above; the input is in $(pwd))"; exit 1; }
done

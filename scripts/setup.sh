#!/usr/bin/env bash
# Installs the Debian packages the project builds and runs with (only those missing),
# then configures and builds. Safe to run again; quiet unless something goes wrong.
#   scripts/setup.sh [--no-build] [--build-dir DIR] [--sanitize | --tsan] [--werror] [--tidy]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$here/build"
do_build=1
build_type=Release
cmake_extra=()
tidy=0
while [[ $# -gt 0 ]]; do
    case "$1" in
        --no-build) do_build=0 ;;
        --build-dir) build_dir="$2"; shift ;;
        # Unoptimised, without the benchmarks and compiled in batches: the sanitizers'
        # instrumentation doubles the compile time of optimised code, and this build only runs
        # the tests.
        --sanitize) build_type=None; cmake_extra+=(-DCASINO_SANITIZE=ON -DCASINO_BENCH=OFF -DCASINO_UNITY=ON -DCMAKE_CXX_FLAGS=-O0) ;;
        --tsan) build_type=None; cmake_extra+=(-DCASINO_TSAN=ON -DCASINO_BENCH=OFF -DCASINO_UNITY=ON "-DCMAKE_CXX_FLAGS=-O1 -g") ;;
        # What CI builds with: a warning fails the build.
        --werror) cmake_extra+=(-DCASINO_WERROR=ON) ;;
        # clang-tidy brings a whole compiler with it; only scripts/tidy.sh needs it.
        --tidy) tidy=1 ;;
        *) echo "setup.sh: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done

packages=(
    build-essential cmake pkg-config git
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev librsvg2-common
    libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev libfmt-dev libspdlog-dev
    libicu-dev libsodium-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
    libcpp-httplib-dev libssl-dev openssl fonts-dejavu-core fonts-noto-color-emoji fonts-vlgothic xvfb xauth
    clang-format
)
if [[ $tidy -eq 1 ]]; then packages+=(clang-tidy); fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [[ ${#missing[@]} -gt 0 ]]; then
    sudo_cmd=()
    if [[ $(id -u) -ne 0 ]]; then
        if command -v sudo >/dev/null; then sudo_cmd=(sudo); else
            echo "setup.sh: need root or sudo to install: ${missing[*]}" >&2; exit 1
        fi
    fi
    echo "setup.sh: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq >/dev/null
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

if [[ $do_build -eq 1 ]]; then
    log="$build_dir/build.log"
    mkdir -p "$build_dir"
    if ! cmake -S "$here" -B "$build_dir" -DCMAKE_BUILD_TYPE="$build_type" "${cmake_extra[@]}" >"$log" 2>&1 ||
       ! cmake --build "$build_dir" -j"$(nproc)" >>"$log" 2>&1; then
        # `|| true`: with pipefail a log without a match would end the script before the message.
        grep -E "error|Error" -A3 "$log" | head -60 >&2 || true
        echo "setup.sh: the build failed; the whole log is in $log" >&2
        exit 1
    fi
    grep -E "warning:" "$log" | sort -u | head -20 >&2 || true
fi

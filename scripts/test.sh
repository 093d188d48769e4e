#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test: the normal build, then the same tests
# under AddressSanitizer + UndefinedBehaviorSanitizer.
#   scripts/test.sh [--fast]   (--fast skips the sanitizer pass)
#   scripts/test.sh --tsan     (only the tests, under ThreadSanitizer, for the threaded parts)
#   scripts/test.sh --web      (only the browser build's tests: scripts/web.sh, then ctest label web)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
fast=0
[[ "${1:-}" == "--fast" ]] && fast=1

if [[ "${1:-}" == "--web" ]]; then
    export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
    "$here/scripts/setup.sh" --build-dir "$here/build"
    "$here/scripts/web.sh"
    cmake -S "$here/tests/web" -B "$here/build-web/tests" -DCASINO_NATIVE="$here/build/casino" \
        -DCASINO_WEB="$here/build-web" >/dev/null
    ctest --test-dir "$here/build-web/tests" -L web --output-on-failure
    exit 0
fi

if [[ "${1:-}" == "--tsan" ]]; then
    export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
    "$here/scripts/setup.sh" --build-dir "$here/build-tsan" --tsan
    ctest --test-dir "$here/build-tsan" --output-on-failure -j"$(nproc)" --timeout 600
    exit 0
fi

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
jobs="$(nproc)"

# Both builds treat a warning as an error, so one cannot land unseen. In CI the layout is checked
# too, once setup.sh has installed clang-format with the rest.
"$here/scripts/setup.sh" --build-dir "$here/build" --werror
if [[ "${CI:-}" == "true" ]]; then "$here/scripts/format.sh" --check; fi
ctest --test-dir "$here/build" --output-on-failure -j"$jobs" --timeout 120

if [[ $fast -eq 0 ]]; then
    "$here/scripts/setup.sh" --build-dir "$here/build-sanitize" --sanitize --werror
    ctest --test-dir "$here/build-sanitize" --output-on-failure -j"$jobs" --timeout 300
fi

#!/usr/bin/env bash
# The long money soak: random play in every scene through the headless harness, with the
# ledger watch of the test suite's short run. ROUNDS (default 1000000) are split over JOBS
# processes (default 6), each on its own seed from SEED (default 1); the figures of each and
# their sum are printed, and the first faults of a failing process.
#   scripts/soak.sh [ROUNDS] [JOBS] [SEED]
# CASINO_SOAK_SCENES=A,B starts each episode in one of those scenes only (play may still
# lead elsewhere), to run down a fault seen in them.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rounds="${1:-1000000}"
jobs="${2:-6}"
seed="${3:-1}"
build="$here/build"

# Set up and build once; afterwards only bring the test program up to date.
if [[ -x "$build/casino_app_tests" ]]; then
    cmake --build "$build" -j"${CASINO_JOBS:-6}" --target casino_app_tests >/dev/null
else
    "$here/scripts/setup.sh" --build-dir "$build"
fi
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Each episode ends the process and starts again from its files: on a memory file system
# their syncs cost nothing, where on a disk they take most of the time.
if [[ -z "${TMPDIR:-}" && -d /dev/shm && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi
started=$SECONDS
each=$(( (rounds + jobs - 1) / jobs ))
pids=()
for ((i = 0; i < jobs; i++)); do
    CASINO_SOAK_ROUNDS=$each CASINO_SOAK_SEED=$((seed + i)) \
        "$build/casino_app_tests" --gtest_filter='MoneySoak.RandomPlayInEverySceneKeepsTheBalanceEqualToTheLedger' \
        >"$out/$i.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
        failed=1
        echo "soak.sh: seed $((seed + i)) failed:"
        grep -A25 "^soak seed" "$out/$i.log" | head -40
    fi
done
grep -h "^soak seed" "$out"/*.log
grep -h "^soak seed" "$out"/*.log |
    awk -v s=$((SECONDS - started)) '{ r += $4; w += $6; f += $18 } END { printf "soak: %d rounds, %d wins, %d faults in total, in %d s\n", r, w, f, s }'
exit $failed

#!/usr/bin/env bash
# The fruit slot's long measurement: 100 million paid spins with their free spins, beside the
# exact figures. Builds first when needed.
#   scripts/fruit_rtp.sh [--rounds N] [--threads T] [--build-dir DIR]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$here/build"
rounds=100000000
threads=0
while [[ $# -gt 0 ]]; do
    case "$1" in
        --rounds) rounds="$2"; shift ;;
        --threads) threads="$2"; shift ;;
        --build-dir) build_dir="$2"; shift ;;
        *) echo "fruit_rtp.sh: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done

if [[ ! -x "$build_dir/casino" ]]; then
    "$here/scripts/setup.sh" --build-dir "$build_dir"
fi
args=(rtp slot --config "$here/assets/slots/fruit.json" --rounds "$rounds" --exact yes)
if [[ "$threads" != 0 ]]; then args+=(--threads "$threads"); fi
exec "$build_dir/casino" "${args[@]}"

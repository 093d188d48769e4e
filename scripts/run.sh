#!/usr/bin/env bash
# Sets up the machine, builds, and starts the game (a window; without a display, the tour).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" --build-dir "$here/build"
exec "$here/build/casino" "$@"

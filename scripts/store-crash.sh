#!/usr/bin/env bash
# The long form of the store's crash test: a child that plays and saves is killed with
# SIGKILL at random moments, KILLS times (default 1000), and the file is checked after each.
#   scripts/store-crash.sh [KILLS]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" --build-dir "$here/build"
CASINO_STORE_KILLS="${1:-1000}" "$here/build/casino_platform_tests" --gtest_filter='StoreCrash.*'

#!/usr/bin/env bash
# Runs clang-tidy with .clang-tidy over every C++ file of the project that the build compiles,
# as compile_commands.json lists it, and exits 1 when it reports anything.
#   scripts/tidy.sh [--build-dir DIR] [FILE-REGEX]   (the build folder defaults to build/)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$here/build"
filter=""
while [[ $# -gt 0 ]]; do
    case "$1" in
        --build-dir) build_dir="$2"; shift ;;
        -*) echo "tidy.sh: unknown option $1 (usage: scripts/tidy.sh [--build-dir DIR] [FILE-REGEX])" >&2; exit 2 ;;
        *) filter="$1" ;;
    esac
    shift
done
command -v run-clang-tidy >/dev/null || { echo "tidy.sh: clang-tidy is not installed (scripts/setup.sh --tidy --no-build installs it)" >&2; exit 1; }
if [[ ! -f "$build_dir/compile_commands.json" ]]; then
    echo "tidy.sh: no $build_dir/compile_commands.json; configure first (scripts/setup.sh --build-dir $build_dir)" >&2
    exit 1
fi

# Only the project's own sources: the database also lists nothing else today, but a fetched
# dependency would be checked against rules it never followed.
files="^$here/(app|core|games|platform|services|tests|bench|fuzz)/.*${filter:+.*$filter}"
log="$build_dir/tidy.log"
# At most six jobs, as the other builds on a shared machine expect. The compiler's own warnings
# are the build's to report (and clang's -Wconversion is wider than g++'s); -Werror from a CI
# configuration would otherwise stop clang-tidy at them.
run-clang-tidy -quiet -p "$build_dir" -j 6 -extra-arg=-Wno-error "$files" >"$log" 2>&1 || true
# A header's finding shows once for every file that includes it; each is counted once.
# run-clang-tidy always colours its output; the colours are taken out before reading it.
findings="$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^/.*: (warning|error):' | sort -u || true)"
if [[ -n "$findings" ]]; then
    echo "$findings" >&2
    echo "tidy.sh: $(wc -l <<<"$findings") finding(s); the whole log is in $log" >&2
    exit 1
fi
echo "tidy.sh: clean"

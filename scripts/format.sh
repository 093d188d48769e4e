#!/usr/bin/env bash
# Formats every C++ file of the project with .clang-format, or with --check lists the files
# that differ from it and exits 1 (what CI runs).
#   scripts/format.sh [--check]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
check=0
case "${1:-}" in
    "") ;;
    --check) check=1 ;;
    *) echo "format.sh: unknown option $1 (usage: scripts/format.sh [--check])" >&2; exit 2 ;;
esac
command -v clang-format >/dev/null || { echo "format.sh: clang-format is not installed (scripts/setup.sh installs it)" >&2; exit 1; }

# The files git knows of, so build folders and untracked scratch files are left alone.
mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
if [[ ${#files[@]} -eq 0 ]]; then echo "format.sh: no C++ files found" >&2; exit 1; fi

if [[ $check -eq 0 ]]; then
    printf '%s\0' "${files[@]}" | xargs -0 -n 50 clang-format -i --style=file
    exit 0
fi

# One clang-format per file, four at a time; each prints its file's name when it differs.
bad="$(printf '%s\0' "${files[@]}" |
    xargs -0 -P4 -I{} sh -c 'clang-format --style=file "$1" | cmp -s "$1" - || echo "$1"' _ {})"
if [[ -n "$bad" ]]; then
    sed 's/^/format.sh: not formatted: /' <<<"$bad" >&2
    echo "format.sh: $(wc -l <<<"$bad") file(s) differ from .clang-format; run scripts/format.sh to fix them" >&2
    exit 1
fi

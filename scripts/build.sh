#!/usr/bin/env bash
# Builds the presets: native (the platform-free logic with its tests), windows and windows-x86
# (the Windows binaries for x64 and 32-bit x86), fuzz (the fuzz target of the list's logic).
#
#   bash scripts/build.sh                       every preset
#   bash scripts/build.sh PRESET [TARGET...]    one preset; with TARGETs, only those and what
#                                               they need
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -eq 0 ]; then
    for preset in native windows windows-x86 fuzz; do
        bash scripts/build.sh "$preset"
    done
    exit
fi
preset=$1
shift
targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" "${targets[@]}"

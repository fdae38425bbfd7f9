#!/usr/bin/env bash
# Builds every preset: the native logic with its tests, the Windows binaries for x64 and
# 32-bit x86, and the fuzz target of the list's logic.
set -euo pipefail
cd "$(dirname "$0")/.."
for preset in native windows windows-x86 fuzz; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
done

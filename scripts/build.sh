#!/usr/bin/env bash
# Builds every preset: the native logic with its tests, and the Windows binaries for x64 and
# 32-bit x86.
set -euo pipefail
cd "$(dirname "$0")/.."
for preset in native windows windows-x86; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
done

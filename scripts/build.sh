#!/usr/bin/env bash
# Builds both presets: the native logic with its tests, and the Windows binaries.
set -euo pipefail
cd "$(dirname "$0")/.."
for preset in native windows; do
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
done

#!/usr/bin/env bash
# Sets up a fresh Debian machine where needed, checks the code's format, builds, and runs every
# test: the native tests with sanitizers, then the Windows tests under Wine in a Japanese and an
# English locale.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check-format.sh
bash scripts/build.sh

ctest --preset native

source scripts/wine-env.sh
trap 'wineserver -k 2>/dev/null || true' EXIT
prepare_wine_prefix
for locale in ja_JP.UTF-8 en_US.UTF-8; do
    echo "Windows tests under Wine, $locale"
    LANG=$locale LC_ALL=$locale wine build/windows/tests/windows/windows_tests.exe --gtest_brief=1
done
echo "All tests passed."

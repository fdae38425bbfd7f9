#!/usr/bin/env bash
# Sets up a fresh Debian machine where needed, checks the code's format, builds, and runs every
# test: the native tests with sanitizers; under Wine on Xvfb, the Windows tests in a Japanese and
# an English locale, the end-to-end scenarios of the real program, and its DLL search.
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
use_xvfb
for locale in ja_JP.UTF-8 en_US.UTF-8; do
    echo "Windows tests under Wine, $locale"
    LANG=$locale LC_ALL=$locale wine build/windows/tests/windows/windows_tests.exe --gtest_brief=1
done
echo "End-to-end scenarios"
bash tests/e2e/run.sh
echo "DLL search"
bash tests/dllsearch/run.sh
echo "All tests passed."

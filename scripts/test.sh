#!/usr/bin/env bash
# Sets up a fresh Debian machine where needed, checks the code's format, builds, and runs every
# test: the native tests with sanitizers and a bounded fuzz run of the list's logic; the shipped
# programs stripped, with their debug files and version; two builds of each Windows program,
# which must be the same byte for byte; then, under Wine on Xvfb, for
# the x64 program and for the 32-bit x86 one that publishers ship: the Windows tests in a
# Japanese and an English locale, the end-to-end scenarios of the real program, and its DLL
# search; and the publisher's package command, with signing, and a signed package installed.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check-format.sh
bash scripts/build.sh

ctest --preset native
echo "Fuzzing the list's logic"
bash tests/fuzz/run.sh
echo "The shipped programs"
bash tests/release/run.sh build/windows-x86
bash tests/release/run.sh build/windows
echo "Reproducible builds"
bash tests/reproducible/run.sh

source scripts/wine-env.sh
start_wine_session
for build in build/windows build/windows-x86; do
    for locale in ja_JP.UTF-8 en_US.UTF-8; do
        echo "Windows tests of $build under Wine, $locale"
        LANG=$locale LC_ALL=$locale run_wine 600 "$build/tests/windows/windows_tests.exe" \
            --gtest_brief=1
    done
    echo "End-to-end scenarios of $build"
    bash tests/e2e/run.sh "$build"
    echo "DLL search of $build"
    bash tests/dllsearch/run.sh "$build"
done
echo "Packages, signing, and a signed package installed"
bash tests/package/run.sh
echo "All tests passed."

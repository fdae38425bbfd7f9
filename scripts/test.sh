#!/usr/bin/env bash
# Sets up a fresh Debian machine where needed, checks the code's format and the rooms of
# platform/, builds, and runs every test: the native tests with sanitizers and a bounded fuzz
# run of the list's logic; the shipped programs stripped, with their debug files and version;
# two builds of each Windows program, which must be the same byte for byte; then, under Wine on
# Xvfb, for the x64 program and for the 32-bit x86 one that publishers ship: the Windows tests in a
# Japanese and an English locale, the end-to-end scenarios of the real program, and its DLL
# search; and the publisher's package command, with signing, and a signed package installed.
#
# Each step runs even when one before it failed. The run ends with one line a step, passed or
# failed and how long it took, and exits non-zero when any failed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
source scripts/wine-env.sh

results=()
failures=0

# step NAME COMMAND...: says NAME, runs COMMAND, and notes whether it passed and its time.
# COMMAND is one program or one function call, so that a failure inside it is its status.
step() {
    local name=$1 started=$SECONDS status=0 outcome=passed
    shift
    echo "== $name"
    "$@" || status=$?
    if [ "$status" -ne 0 ]; then
        outcome=FAILED
        failures=$((failures + 1))
        echo "== $name FAILED (exit status $status)"
    fi
    results+=("$(printf '%-6s %5d s  %s' "$outcome" $((SECONDS - started)) "$name")")
}

# windows_tests BUILD LOCALE: the Windows tests of BUILD under Wine in LOCALE.
windows_tests() {
    LANG=$2 LC_ALL=$2 run_wine 600 "$1/tests/windows/windows_tests.exe" --gtest_brief=1
}

step "Format of the code" bash scripts/check-format.sh
step "Rooms of platform/, stacked one way" bash scripts/check-layout.sh
step "The guides and their Japanese twins, section for section" bash scripts/check-guides.sh
step "Build of the native logic and its tests, with sanitizers" bash scripts/build.sh native
step "Build of the x64 program and its tests" bash scripts/build.sh windows
step "Build of the 32-bit program and its tests" bash scripts/build.sh windows-x86
step "Build of the fuzz target" bash scripts/build.sh fuzz

step "Native tests" ctest --preset native
step "Fuzz run of the list's logic" bash tests/fuzz/run.sh
step "The shipped 32-bit program" bash tests/release/run.sh build/windows-x86
step "The shipped x64 program" bash tests/release/run.sh build/windows
step "Reproducible builds" bash tests/reproducible/run.sh

start_wine_session
for build in build/windows build/windows-x86; do
    for locale in ja_JP.UTF-8 en_US.UTF-8; do
        step "Windows tests of $build under Wine, $locale" windows_tests "$build" "$locale"
    done
    step "End-to-end scenarios of $build" bash tests/e2e/run.sh "$build"
    step "DLL search of $build" bash tests/dllsearch/run.sh "$build"
done
step "Packages, signing, and a signed package installed" bash tests/package/run.sh

echo
printf '%s\n' "${results[@]}"
if [ "$failures" -gt 0 ]; then
    echo "$failures of ${#results[@]} steps FAILED."
    exit 1
fi
echo "All ${#results[@]} steps passed."

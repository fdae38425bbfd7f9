#!/usr/bin/env bash
# Sets up a fresh Debian machine where needed, checks the code's format, the rooms of
# platform/ and the guides beside their Japanese twins, builds, and runs every test: the native
# tests with sanitizers and a bounded fuzz run of the list's logic; the shipped programs
# stripped, with their debug files and version; the release zip, its guides and its signing;
# two builds of each Windows program, and of the release zip, which must be the same byte for
# byte; then, under Wine on Xvfb, for the x64 program and for the 32-bit x86 one that publishers
# ship: the Windows tests in a Japanese and an English locale, the end-to-end scenarios of the
# real program, and its DLL search; the publisher's package command, with signing, and a signed
# package installed, and Orvandale_Package.exe itself under Wine; and the release zip extracted
# under Wine, its package command run as the publishers' guide says, and its MSI installed.
#
#   bash scripts/test.sh            every step
#   bash scripts/test.sh STEP...    those steps, after the steps they need (a build, the prefix)
#   bash scripts/test.sh --list     the steps: name, what each needs, title
#
# The steps that do not need one another run side by side, as many at once as the machine has
# processors and memory for (ORVANDALE_TEST_JOBS sets the number); a step starts as soon as the
# steps it needs have ended. Each writes what it prints to build/test-logs/STEP.log. Each
# Windows step runs in a Wine prefix of its own, build/wine-prefixes/STEP, copied afresh at each
# run from build/wine-template, which only this script writes (never the prefix scripts/run.sh
# puts its demo Orvandale into), and on an Xvfb display of its own.
#
# A line says when each step starts and when it ends (passed or FAILED, and its time). Each step
# runs even when one before it failed. The run ends with the whole log of each failed step, then
# one line a step, passed or failed and how long it took, then the line "N passed, M failed",
# and exits non-zero when any failed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/wine-env.sh

# The steps, in the order of the table at the end. A line a step: its name (letters, digits
# and dashes), what it needs (names of steps, comma separated, or -), its title, and its
# command: one program or one function call, so that a failure inside it is its status. A step
# that needs wine-prefix runs under Wine, in a prefix and on a display of its own.
steps() {
    step format - "Format of the code" bash scripts/check-format.sh
    step layout - "Rooms of platform/, stacked one way" bash scripts/check-layout.sh
    step guides - "The guides and their Japanese twins, section for section" guides
    step build-native - "Build of the native logic and its tests, with sanitizers" \
        bash scripts/build.sh native
    step build-x64 - "Build of the x64 program and its tests" bash scripts/build.sh windows
    step build-x86 - "Build of the 32-bit program and its tests" bash scripts/build.sh windows-x86
    step build-fuzz - "Build of the fuzz target" bash scripts/build.sh fuzz
    step wine-prefix - "Wine prefix for the Windows steps to copy" wine_prefix

    step native build-native "Native tests" ctest --preset native
    step fuzz build-fuzz "Fuzz run of the list's logic" bash tests/fuzz/run.sh
    step release-x86 build-x86 "The shipped 32-bit program" bash tests/release/run.sh build/windows-x86
    step release-x64 build-x64 "The shipped x64 program" bash tests/release/run.sh build/windows
    step release-zip build-x86 "The release zip: its files, the guides as pages, signed" \
        bash tests/release/zip.sh
    # After the builds, which the other steps wait for, so as not to take their processors.
    step reproducible build-x64,build-x86 "Reproducible builds" bash tests/reproducible/run.sh

    local arch build
    for arch in x64 x86; do
        build=build/windows
        [ "$arch" = x64 ] || build=build/windows-$arch
        step "windows-$arch-ja" "build-$arch,wine-prefix" \
            "Windows tests of $build under Wine, ja_JP.UTF-8" windows_tests "$build" ja_JP.UTF-8
        step "windows-$arch-en" "build-$arch,wine-prefix" \
            "Windows tests of $build under Wine, en_US.UTF-8" windows_tests "$build" en_US.UTF-8
        step "e2e-$arch-ja" "build-$arch,wine-prefix" \
            "End-to-end scenarios of $build, ja_JP.UTF-8" bash tests/e2e/run.sh "$build" ja
        step "e2e-$arch-en" "build-$arch,wine-prefix" \
            "End-to-end scenarios of $build, en_US.UTF-8" bash tests/e2e/run.sh "$build" en
        step "e2e-$arch-144dpi" "build-$arch,wine-prefix,e2e-$arch-ja" \
            "End-to-end scenarios of $build at 144 dpi" bash tests/e2e/run.sh "$build" 144dpi
        step "dllsearch-$arch" "build-$arch,wine-prefix" \
            "DLL search of $build" bash tests/dllsearch/run.sh "$build"
    done
    step package build-x86,wine-prefix "Packages, signing, and a signed package installed" \
        bash tests/package/run.sh
    step package-command build-x86,wine-prefix \
        "The package command under Wine: help, titles, refusals, sign commands" \
        bash tests/package/command.sh
    step package-window build-x86,wine-prefix \
        "The package command's window under Wine: preview, refusals, making, sign command, Tab" \
        bash tests/package/window.sh
    # After release-zip, whose release.sh would otherwise build in build/windows-x86 beside it.
    step release-wine build-x86,wine-prefix,release-zip \
        "The release zip extracted under Wine: a package and its MSI made and installed" \
        bash tests/release/wine.sh
}

# wine_prefix: the prefix build/wine-template made and set up, for the Windows steps to copy.
# A program started in it brings it up to the Wine installed, should it be older, before it
# is copied. No test runs in it, so it holds nothing a test or scripts/run.sh left behind.
wine_prefix() {
    export ORVANDALE_WINEPREFIX=$template WINEPREFIX=$template
    start_wine_session
    run_wine 120 cmd /c exit 0
    wineserver -w
}

# guides: the guides' check tried first on small twins made to differ, then run on the guides.
guides() {
    bash tests/guides/run.sh && bash scripts/check-guides.sh
}

# windows_tests BUILD LOCALE: the Windows tests of BUILD under Wine in LOCALE.
windows_tests() {
    start_wine_session
    LANG=$2 LC_ALL=$2 run_wine 600 "$1/tests/windows/windows_tests.exe" --gtest_brief=1
}

names=()
declare -A needs titles commands
# step NAME NEEDS TITLE COMMAND...: adds a step. What it needs comes before it.
step() {
    local name=$1 need
    names+=("$name")
    needs[$name]=${2//,/ }
    [ "$2" != - ] || needs[$name]=
    for need in ${needs[$name]}; do
        if [ -z "${titles[$need]+set}" ]; then
            echo "scripts/test.sh: the step $name needs $need, which is not a step before it." >&2
            exit 2
        fi
    done
    titles[$name]=$3
    shift 3
    commands[$name]=$(printf '%q ' "$@")
}
steps

# How many steps run at once: one a processor, and no more than one a GB of memory free, which
# leaves room: a whole run from a fresh clone, up to 15 steps at once, took at most 8 GB.
steps_at_once() {
    local processors memory count
    processors=$(nproc)
    memory=$(awk '/^MemAvailable:/ { print int($2 / 1048576) }' /proc/meminfo)
    count=$((processors < memory ? processors : memory))
    echo $((count > 0 ? count : 1))
}

list_steps() {
    local name
    for name in "${names[@]}"; do
        printf '%-18s %-36s %s\n' "$name" "${needs[$name]:--}" "${titles[$name]}"
    done
}

# select_step NAME: marks NAME to run, and the steps it needs.
declare -A selected
select_step() {
    local need
    if [ -z "${titles[$1]+set}" ]; then
        echo "No step $1; the steps are (bash scripts/test.sh --list):" >&2
        list_steps >&2
        exit 2
    fi
    selected[$1]=yes
    for need in ${needs[$1]}; do
        select_step "$need"
    done
}

case "${1:-}" in
--list)
    list_steps
    exit 0
    ;;
"") for name in "${names[@]}"; do selected[$name]=yes; done ;;
*) for name in "$@"; do select_step "$name"; done ;;
esac
todo=()
for name in "${names[@]}"; do
    [ -z "${selected[$name]:-}" ] || todo+=("$name")
done

bash scripts/setup.sh

logs=build/test-logs
mkdir -p "$logs"
template=$PWD/build/wine-template
at_once=${ORVANDALE_TEST_JOBS:-$(steps_at_once)}
# Each build compiles with as many processes as there are processors; several builds at once
# share them.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
# The time since test.sh started, set-up included.
clock() {
    local elapsed=$SECONDS
    printf '%d:%02d' $((elapsed / 60)) $((elapsed % 60))
}

# run_step NAME: the step's command, in a fresh copy of the template prefix of its own, so that
# nothing an earlier run left there counts, and without a display of test.sh's, so that each
# Windows step starts its own Xvfb.
run_step() {
    if [[ " ${needs[$1]} " == *" wine-prefix "* ]]; then
        export ORVANDALE_WINEPREFIX=$PWD/build/wine-prefixes/$1 ORVANDALE_WINE_TEMPLATE=$template
        export WINEPREFIX=$ORVANDALE_WINEPREFIX
        # A wineserver left running in it by a run that was cut short ends first.
        wineserver -k 2>/dev/null || true
        rm -rf "$WINEPREFIX"
    fi
    unset ORVANDALE_XVFB_DISPLAY
    eval "${commands[$1]}"
}

declare -A state started seconds pids
running=0

# start NAME: starts the step in the background, its output to its log.
start() {
    state[$1]=running
    started[$1]=$SECONDS
    echo "[$(clock)] started  ${titles[$1]}"
    (run_step "$1") >"$logs/$1.log" 2>&1 </dev/null &
    pids[$!]=$1
    running=$((running + 1))
}

# ready NAME: whether the step waits and every step it needs has ended.
ready() {
    local need
    [ "${state[$1]:-waiting}" = waiting ] || return 1
    for need in ${needs[$1]}; do
        case ${state[$need]:-} in
        passed | FAILED) ;;
        *) return 1 ;;
        esac
    done
}

# finish: waits for a step to end and notes how it went.
finish() {
    local pid status=0 name
    wait -n -p pid || status=$?
    name=${pids[$pid]}
    running=$((running - 1))
    seconds[$name]=$((SECONDS - started[$name]))
    if [ "$status" -eq 0 ]; then
        state[$name]=passed
        echo "[$(clock)] passed   ${titles[$name]} (${seconds[$name]} s)"
    else
        state[$name]=FAILED
        echo "[$(clock)] FAILED   ${titles[$name]} (${seconds[$name]} s, exit status $status," \
            "log $logs/$name.log)"
    fi
}

echo "Running ${#todo[@]} steps, up to $at_once at once ($(nproc) processors, load average" \
    "$(cut -d' ' -f1 /proc/loadavg)); each step's output in $logs/"
left=${#todo[@]}
while [ "$left" -gt 0 ]; do
    for name in "${todo[@]}"; do
        [ "$running" -lt "$at_once" ] || break
        if ready "$name"; then
            start "$name"
            left=$((left - 1))
        fi
    done
    [ "$running" -eq 0 ] || finish
done
while [ "$running" -gt 0 ]; do
    finish
done

failures=0
for name in "${todo[@]}"; do
    if [ "${state[$name]}" = FAILED ]; then
        failures=$((failures + 1))
        echo
        echo "==== ${titles[$name]} FAILED; its log, $logs/$name.log:"
        cat "$logs/$name.log"
    fi
done

echo
for name in "${todo[@]}"; do
    printf '%-6s %5d s  %s\n' "${state[$name]}" "${seconds[$name]}" "${titles[$name]}"
done
echo "In $(clock) (min:s), up to $at_once steps at once."
echo "$((${#todo[@]} - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]

#!/usr/bin/env bash
# Sets up a fresh Debian machine where needed, builds the 32-bit and 64-bit programs with the
# benchmark's own (bench/), and measures them under Wine on Xvfb, side by side with their
# baselines in one run: start-up against a bare window built the same way, installing lists of
# 1 KB to 500 MB against a plain read, write, flush and rename of the same file, and the shipped
# program's size. Prints a table of the runs and one line a figure with its goal and whether it
# is met. A missed goal is reported, not failed on: exits non-zero only when something could
# not be measured (a program that failed, a list that came out wrong).
#
#   bash scripts/bench.sh           the full benchmark, about six minutes once built
#   bash scripts/bench.sh --quick   fewer runs and lists up to 10 MB, under a minute once built
#
# The installs are measured twice: on a drive kept in memory, where a flush costs nothing and
# what is left is the programs' own work, and on the disk. Their goals are judged on the
# memory drive; the disk's figures are printed beside them, named so.
#
# It runs in a Wine prefix of its own (build/wine-prefix-bench), so that it leaves the tests'
# prefix alone; its files live there under C:\orvandale-bench while it runs, and the memory
# drive's under R:\orvandale-bench, a drive letter it maps to a folder of its own on /dev/shm
# and removes again when it ends, however it ends.
set -euo pipefail
cd "$(dirname "$0")/.."
quick=()
case "${1:-}" in
"") ;;
--quick) quick=(--quick) ;;
*)
    echo "usage: bash scripts/bench.sh [--quick]" >&2
    exit 2
    ;;
esac

bash scripts/setup.sh
for preset in windows windows-x86; do
    bash scripts/build.sh "$preset" Orvandale_FileInstaller bench_driver bare_window bare_box \
        copy_baseline save_steps
done

export ORVANDALE_WINEPREFIX=$PWD/build/wine-prefix-bench
source scripts/wine-env.sh
start_wine_session
# An interrupted or ended benchmark still runs its EXIT trap, which removes the memory drive.
trap 'exit 130' INT
trap 'exit 143' TERM
memory=$(mktemp -d /dev/shm/orvandale-bench.XXXXXX)
memory_drive=$WINEPREFIX/dosdevices/r:
add_exit_trap "rm -f '$memory_drive'; rm -rf '$memory'"
ln -sfn "$memory" "$memory_drive"

# What the figures were measured on: a busy machine makes every one noisier.
echo "Benchmark${quick:+ (quick)}, $(date -u '+%Y-%m-%d %H:%M UTC'), $(wine --version)," \
    "$(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg)"
# Far longer than a full run takes: a program that hangs ends the benchmark, not the machine.
# Waited for in the background, so that a signal ends the benchmark (and its Wine) at once.
run_wine 1800 build/windows/bench/bench_driver.exe \
    --x86 "$(windows_path "$PWD/build/windows-x86")" --x64 "$(windows_path "$PWD/build/windows")" \
    --work 'C:\orvandale-bench' --memory 'R:\orvandale-bench' "${quick[@]}" &
wait $!

#!/usr/bin/env bash
# End-to-end scenarios: the driver (BUILD/tests/e2e/e2e_driver.exe) works the installer built in
# BUILD under Wine on Xvfb as a user would, in three runs: ja, in a Japanese locale at 96 dpi; en,
# in an English one at 96 dpi; 144dpi, the window's scenario again at 144 dpi in a prefix of its
# own ($WINEPREFIX-144dpi), compared with the layout that the ja run wrote down. The driver is
# built for the same architecture as the installer, since it reads the folder dialog's tree
# items in the installer's memory. Screenshots of the window, the boxes and the folder dialog go
# to BUILD/e2e-shots, each named after its run. Exits non-zero when any scenario fails. Run after
# bash scripts/build.sh.
#
#   bash tests/e2e/run.sh [BUILD [RUN...]]    BUILD: build/windows (x64, the default) or
#                                             build/windows-x86; RUN: ja, en, 144dpi (all three,
#                                             in that order, unless given)
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/wine-env.sh

build=$(cd "${1:-build/windows}" && pwd)
runs=("${@:2}")
[ ${#runs[@]} -gt 0 ] || runs=(ja en 144dpi)
name=${build#"$PWD"/}
installer=$build/Orvandale_FileInstaller.exe
driver=$build/tests/e2e/e2e_driver.exe
shots=$build/e2e-shots
layout=$shots/layout-96dpi.txt
high_dpi_prefix=$WINEPREFIX-144dpi
require_built "$installer" "$driver"

# drive LABEL LOCALE DPI [LAYOUT]: one run of the driver, which reports each scenario; at
# 96 dpi it writes the window's layout to LAYOUT, at another DPI compares with it.
drive() {
    local label=$1 locale=$2 dpi=$3 layout_option=()
    [ $# -lt 4 ] || layout_option=(--layout "$(windows_path "$4")")
    echo "End-to-end scenarios of $name under Wine, $locale, $dpi dpi"
    LANG=$locale LC_ALL=$locale run_wine 900 "$driver" --installer "$(windows_path "$installer")" \
        --shots "$(windows_path "$shots")" --tag "$label" "${layout_option[@]}" \
        --dpi "$dpi" --reference "$(windows_path "$PWD/tests/e2e/reference")"
}

# run RUN: one of the runs, in its locale, DPI and prefix.
run() {
    case $1 in
    ja) drive ja ja_JP.UTF-8 96 "$layout" ;;
    en) drive en en_US.UTF-8 96 ;;
    144dpi) (
        export WINEPREFIX=$high_dpi_prefix
        prepare_wine_prefix
        set_wine_dpi 144
        drive 144dpi ja_JP.UTF-8 144 "$layout"
    ) ;;
    esac
}

for label in "${runs[@]}"; do
    case $label in
    ja | en | 144dpi) ;;
    *)
        echo "No run $label: the runs are ja, en and 144dpi." >&2
        exit 2
        ;;
    esac
done

# The runs of one build may go side by side, each in its own prefix: each removes only the
# screenshots of its own, and the ja run the layout it writes.
mkdir -p "$shots"
for label in "${runs[@]}"; do
    rm -f "$shots"/*-"$label".bmp "$shots"/*-"$label".png
    [ "$label" != ja ] || rm -f "$layout"
done

if [[ " ${runs[*]} " == *" 144dpi "* ]]; then
    WINEPREFIX=$high_dpi_prefix stop_wine_at_exit
fi
if [[ " ${runs[*]} " == *" ja "* || " ${runs[*]} " == *" en "* ]]; then
    start_wine_session
else
    use_xvfb
fi

failed=()
for label in "${runs[@]}"; do
    run "$label" || failed+=("$label")
done

for label in "${runs[@]}"; do
    for bitmap in "$shots"/*-"$label".bmp; do
        [ -e "$bitmap" ] || continue
        convert "$bitmap" "${bitmap%.bmp}.png" && rm "$bitmap"
    done
done
echo "Screenshots in $shots"
if [ ${#failed[@]} -gt 0 ]; then
    echo "End-to-end scenarios of $name FAILED in: ${failed[*]}"
    exit 1
fi
echo "End-to-end scenarios of $name passed: ${runs[*]}."

#!/usr/bin/env bash
# End-to-end scenarios: the driver (BUILD/tests/e2e/e2e_driver.exe) works the installer built in
# BUILD under Wine on Xvfb as a user would, in a Japanese and an English locale at 96 dpi, then
# the window's scenario again at 144 dpi in a prefix of its own. The driver is built for the
# same architecture as the installer, since it reads the folder dialog's tree items in the
# installer's memory. Screenshots of the window, the boxes and the folder dialog go to
# BUILD/e2e-shots. Exits non-zero when any scenario fails. Run after bash scripts/build.sh.
#
#   bash tests/e2e/run.sh [BUILD]    BUILD: build/windows (x64, the default) or build/windows-x86
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/wine-env.sh

build=$(cd "${1:-build/windows}" && pwd)
name=${build#"$PWD"/}
installer=$build/Orvandale_FileInstaller.exe
driver=$build/tests/e2e/e2e_driver.exe
shots=$build/e2e-shots
layout=$shots/layout-96dpi.txt
high_dpi_prefix=$WINEPREFIX-144dpi
require_built "$installer" "$driver"

WINEPREFIX=$high_dpi_prefix stop_wine_at_exit
start_wine_session
rm -rf "$shots"
mkdir -p "$shots"

# drive LABEL LOCALE DPI: one run of the driver, which reports each scenario.
drive() {
    local label=$1 locale=$2 dpi=$3
    echo "End-to-end scenarios of $name under Wine, $locale, $dpi dpi"
    LANG=$locale LC_ALL=$locale run_wine 900 "$driver" --installer "$(windows_path "$installer")" \
        --shots "$(windows_path "$shots")" --tag "$label" --layout "$(windows_path "$layout")" \
        --dpi "$dpi" --reference "$(windows_path "$PWD/tests/e2e/reference")"
}

failed=()
drive ja ja_JP.UTF-8 96 || failed+=(ja)
drive en en_US.UTF-8 96 || failed+=(en)
(
    export WINEPREFIX=$high_dpi_prefix
    prepare_wine_prefix
    set_wine_dpi 144
    drive 144dpi ja_JP.UTF-8 144
) || failed+=(144dpi)

for bitmap in "$shots"/*.bmp; do
    [ -e "$bitmap" ] || continue
    convert "$bitmap" "${bitmap%.bmp}.png" && rm "$bitmap"
done
echo "Screenshots in $shots"
if [ ${#failed[@]} -gt 0 ]; then
    echo "End-to-end scenarios of $name FAILED in: ${failed[*]}"
    exit 1
fi
echo "End-to-end scenarios of $name passed."

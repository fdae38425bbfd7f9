#!/usr/bin/env bash
# Sets up a fresh Debian machine where needed, builds the 32-bit installer (only it, in
# build/windows-x86), and runs it under Wine.
#
#   bash scripts/run.sh           runs it on a demo package made under build/demo
#   bash scripts/run.sh FOLDER    runs it on the package in FOLDER: the installer found there
#                                 (Orvandale_FileInstaller.exe), or else a copy of the 32-bit one just
#                                 built, put beside the marker
#
# Either way the prefix (build/wine-prefix) gets a demo Orvandale: C:\Program Files\Orvandale\
# UserDirectory.txt names a user data directory whose FileInfo\FileInfo_PC.txt lists TT, made
# fresh each run, so that OK installs there.
# With $DISPLAY set the window shows there until it is closed. Without one the window opens on
# an Xvfb display of its own; its screenshot is saved to build/screenshot.png, and the program
# is ended.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
echo "Building the 32-bit installer in build/windows-x86 (under a minute the first time)"
bash scripts/build.sh windows-x86 Orvandale_FileInstaller
source scripts/wine-env.sh

built=$PWD/build/windows-x86/Orvandale_FileInstaller.exe
demo=$PWD/build/demo
shot=$PWD/build/screenshot.png

# The demo package: a copy of the installer and a marker whose title is Japanese (Shift-JIS).
make_demo_package() {
    rm -rf "$demo"
    mkdir -p "$demo"
    cp "$built" "$demo/"
    printf 'Orvandale デモ 学習ファイル（ソフト表示）\r\n1.0\r\n' | iconv -f UTF-8 -t CP932 \
        >"$demo/DBF_TT.txt"
}

make_demo_orvandale() {
    local drive=$WINEPREFIX/drive_c data=$WINEPREFIX/drive_c/OrvandaleDemo/UserData
    mkdir -p "$drive/Program Files/Orvandale" "$data/FileInfo"
    printf 'C:\\OrvandaleDemo\\UserData\r\n' >"$drive/Program Files/Orvandale/UserDirectory.txt"
    printf '[FileInfo]\r\nTT\r\nVersion\r\n1\r\nOnOff\r\nOFF\r\n' >"$data/FileInfo/FileInfo_PC.txt"
}

if [ $# -ge 1 ]; then
    package=$(cd "$1" && pwd)
    if [ ! -f "$package/Orvandale_FileInstaller.exe" ]; then
        cp "$built" "$package/"
    fi
else
    make_demo_package
    package=$demo
fi

stop_wine_at_exit
if [ -z "${DISPLAY:-}" ]; then
    start_xvfb
    headless=yes
fi
prepare_wine_prefix
make_demo_orvandale

cd "$package"
if [ -z "${headless:-}" ]; then
    wine Orvandale_FileInstaller.exe
    exit
fi

# The geometry (WxH+X+Y) of the first window the installer shows on the display: its own, or
# the box about a package without a marker.
shown_window() {
    local id
    for id in $(xwininfo -root -tree 2>/dev/null | grep '"orvandale_fileinstaller.exe"' |
        grep -v '"Default IME"' | awk '{print $1}'); do
        xwininfo -id "$id" 2>/dev/null | awk '
            /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
            /Width:/ {w = $NF} /Height:/ {h = $NF} /Map State: IsViewable/ {shown = 1}
            END {if (!shown || w <= 1) exit 1; printf "%dx%d+%d+%d", w, h, x, y}' && return 0
    done
    return 1
}

# The share of the window's pixels, in percent, that the display shows in the skin's
# colours for the window and for boxes (a package without a marker shows one).
drawn_share() {
    xwd -root -silent | convert xwd:- -crop "$geometry" +repage -fill white -opaque '#F2EFDF' \
        -opaque '#ECEEF4' -fill black +opaque white -format '%[fx:int(100*mean)]' info:
}

echo "Starting the installer under Wine (a few seconds)"
wine Orvandale_FileInstaller.exe &
# A Wine prefix's first program takes a few seconds longer to start.
geometry=
for _ in $(seq 300); do
    geometry=$(shown_window) && break
    sleep 0.1
done
if [ -z "$geometry" ]; then
    echo "The installer showed no window within 30 s." >&2
    exit 1
fi
# Wine copies what the window draws to the display some time later, and until then the
# display shows what was there before, however still: wait (10 s at most) until it shows
# most of the window in its colours.
for _ in $(seq 50); do
    [ "$(drawn_share)" -ge 50 ] && break
    sleep 0.2
done
xwd -root -silent | convert xwd:- -crop "$geometry" +repage "$shot"
echo "Screenshot: $shot"

#!/usr/bin/env bash
# Takes the screenshot of the package command's window that the README shows,
# docs/package-window.png: Orvandale_Package.exe started without arguments under Wine, in
# Japanese, on an Xvfb display of its own, with a title too wide for one line typed in (the
# installer's window inside it shows it over two lines) and a package folder. Needs the
# windows-x86 preset built (bash scripts/build.sh windows-x86).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/wine-env.sh

build=$PWD/build/windows-x86
command_exe=$build/package/Orvandale_Package.exe
driver=$build/tests/package/package_window_driver.exe
require_built "$command_exe" "$driver"
shot=$PWD/docs/package-window.png

start_wine_session
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
title="TOEIC 頻出英単語 3000 上級編 ～ビジネスと日常会話～ 改訂版"
coproc SHOW { wine "$driver" show "$(windows_path "$command_exe")" "$title" 'C:\Packages\TOEIC3000' 2>&1; }
read -r -t 60 said <&"${SHOW[0]}" || true
if [ "${said%$'\r'}" != shown ]; then
    echo "The package window was not shown: $said" >&2
    exit 1
fi
id=$(xwininfo -root -tree | grep '"orvandale_package.exe"' | grep -v 'Default IME' |
    grep -v '(has no name)' | awk '{print $1}' | head -1)
geometry=$(xwininfo -id "$id" | awk '
    /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /Width:/ {w = $NF} /Height:/ {h = $NF} END {printf "%dx%d+%d+%d", w, h, x, y}')
# Wine copies what the window draws to the display some time later: wait (10 s at most) until
# the display shows the window's background, the skin's colour, over most of it.
for _ in $(seq 50); do
    share=$(xwd -root -silent | convert xwd:- -crop "$geometry" +repage -fill white \
        -opaque '#F2EFDF' -fill black +opaque white -format '%[fx:int(100*mean)]' info:)
    [ "$share" -ge 30 ] && break
    sleep 0.2
done
xwd -root -silent | convert xwd:- -crop "$geometry" +repage -strip "$shot"
echo >&"${SHOW[1]}"
wait "$SHOW_PID" || true
echo "Screenshot: $shot"

#!/usr/bin/env bash
# The package command's window, Orvandale_Package.exe started without arguments, under Wine on
# Xvfb, driven through its messages (package_window_driver.exe), in Japanese:
#  1. a title typed shows the installer's own prompt, text, place and pixels, as the installer
#     started on the package the command makes for that title shows it: one line, two lines,
#     one cut with "…", and one with "&";
#  2. a title the installer would refuse turns the make button off and says which character;
#  3. a package made from the window is, byte for byte, the folder, the zip and the MSI the
#     command makes with the same choices, the window answering while it is made;
#  4. the sign command is kept for the next window, in a file of the user's that does not show it;
#     while a sign command runs the window answers, keeps the make button off whatever is
#     typed, and holds a close back until the making has ended;
#     the browse button's folder dialog fills in the package folder;
#  5. Tab goes through every control in order, each named for a screen reader;
#  6. under en_US the window is in English, the installer's window inside it in Japanese.
# Needs the windows-x86 preset built. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/wine-env.sh

build=$PWD/build/windows-x86
command_exe=$build/package/Orvandale_Package.exe
driver=$build/tests/package/package_window_driver.exe
require_built "$command_exe" "$build/package/Orvandale_FileInstaller.exe" "$driver"

work=$(mktemp -d)
add_exit_trap 'rm -rf "$work"'
failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

japanese() {
    LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 run_wine 300 "$@"
}

win() {
    windows_path "$1"
}

# What an MSI holds: its tables, its streams and its summary information, all but the package
# code (the summary's revision number), which Windows Installer wants new for each MSI made, and
# its times. The Binary table's export writes its stream beside it: in a folder of the test's.
msi_content() {
    local table stream
    mkdir -p "$work/exports"
    for table in $(msiinfo tables "$1" | grep -vx _SummaryInformation | sort); do
        echo "== $table"
        (cd "$work/exports" && msiinfo export "$1" "$table")
    done
    for stream in $(msiinfo streams "$1" | grep -v SummaryInformation | sort); do
        echo "== stream $stream $(msiinfo extract "$1" "$stream" | md5sum)"
    done
    msiinfo suminfo "$1" | grep -v -e 'Revision number' -e 'Created' -e 'Last saved'
}

start_wine_session

# 1. The preview, against the installer on the command's package.
long="TOEIC 頻出英単語 3000 上級編 ～ビジネスと日常会話～ 改訂版"
endless="$long 第二巻 ことわざ・慣用句・四字熟語をまとめて覚える特別編集版 音声ダウンロード付き"
number=0
for title in "英単語 基本 ソ表" "$long" "$endless" "Tom & Jerry の英語"; do
    number=$((number + 1))
    folder=$work/preview-$number
    japanese "$command_exe" --code TT --title "$title" --out "$(win "$folder")" >/dev/null ||
        fail "the command made no package for \"$title\""
    japanese "$driver" preview "$(win "$command_exe")" "$(win "$folder")" "$title" ||
        fail "the preview of \"$title\""
done

# 2. Refused titles.
japanese "$driver" refuse "$(win "$command_exe")" "Café の英語" "é" || fail "the title with é"
japanese "$driver" refuse "$(win "$command_exe")" "English 😀" "😀" || fail "the title with 😀"

# 3. The window's package and the command's, with the same choices.
title="英単語 基本 ソ表"
mkdir -p "$work/window" "$work/command"
japanese "$driver" make "$(win "$command_exe")" DT "$title" "$(win "$work/window/pkg")" "" made ||
    fail "the window made no package"
japanese "$command_exe" --code DT --title "$title" --out "$(win "$work/command/pkg")" \
    --zip "$(win "$work/command/pkg.zip")" --msi "$(win "$work/command/pkg.msi")" \
    --msi-version 1.2.3 >/dev/null || fail "the command made no package"
for made in pkg/DBF_DT.txt pkg/Orvandale_FileInstaller.exe pkg.zip; do
    cmp -s "$work/window/$made" "$work/command/$made" ||
        fail "the window's $made is not the command's"
done
msi_content "$work/window/pkg.msi" >"$work/window.msi.txt"
msi_content "$work/command/pkg.msi" >"$work/command.msi.txt"
grep -q '^== Property' "$work/command.msi.txt" &&
    cmp -s "$work/window.msi.txt" "$work/command.msi.txt" ||
    fail "the window's MSI does not hold what the command's holds"

# 4. The sign command kept, even when it fails, and not readable in the file that keeps it.
sign='cmd /c exit 3 && echo 署名 $f'
japanese "$driver" make "$(win "$command_exe")" TT "$title" "$(win "$work/window/signed")" \
    "$sign" refused || fail "a failing sign command left a package"
[ ! -e "$work/window/signed" ] || fail "a failing sign command left $work/window/signed"
japanese "$driver" remembered "$(win "$command_exe")" "$sign" || fail "the sign command was not kept"
kept=$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Roaming/Orvandale/SignCommand.dat' | head -1)
[ -n "$kept" ] || fail "no SignCommand.dat under %APPDATA%\\Orvandale"
if [ -n "$kept" ] && { grep -qa 'exit 3' "$kept" ||
    iconv -f UTF-16LE -t UTF-8 "$kept" 2>/dev/null | grep -qa 'exit 3'; }; then
    fail "SignCommand.dat shows the sign command"
fi

# 4b. While a sign command runs: the window answers, the make button stays off, a close waits.
japanese "$driver" busy "$(win "$command_exe")" "$(win "$work/window/busy")" \
    "$(win "$work/gate")" || fail "the window while its sign command runs"
[ ! -e "$work/window/busy" ] || fail "a failing sign command left $work/window/busy"
[ -z "$(find "$work/window" -maxdepth 1 -name '.package.*')" ] ||
    fail "the making left its work folder behind"

# 4c. The installer's folder dialog gives the package folder.
japanese "$driver" browse "$(win "$command_exe")" || fail "the folder dialog"

# 5. Tab, and the names a screen reader reads.
japanese "$driver" tab "$(win "$command_exe")" || fail "Tab through the window"

# 6. In English elsewhere.
LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 run_wine 300 "$driver" english "$(win "$command_exe")" ||
    fail "the window in English"

if [ "$failures" -gt 0 ]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "The package window: all checks passed."

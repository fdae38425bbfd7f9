#!/usr/bin/env bash
# The release zip as a publisher uses it on Windows with the publishers' guide, under Wine in a
# prefix of its own: the zip, signed by its maker, extracted into C:\Orvandale, then only
# Windows programs on the way.
#  1. The extracted Orvandale_Package.exe shows its usage in Japanese.
#  2. The guide's Command Prompt commands, typed in cmd.exe as they stand there (a Japanese
#     title on the command line), make the folder, the zip and the MSI in C:\Packages: the
#     folder holds the release's installer, its maker's signature still verifying, and the
#     marker in Shift-JIS, the zip the folder's names and bytes.
#  3. Wine's msiexec, run from a batch file as deployment tools run it, installs that MSI (its
#     files in place, the learning file switched on) and uninstalls it.
#  4. The guide's batch file, with the title in a title.txt saved as UTF-8, makes the same.
# Needs the windows-x86 preset built. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/wine-env.sh

build=$PWD/build/windows-x86
require_built "$build/Orvandale_FileInstaller.exe" "$build/package/Orvandale_Package.exe"

work=$(mktemp -d)
add_exit_trap 'rm -rf "$work"'
failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# The release as its maker ships it: signed, with a certificate of the test's own authority.
source tests/package/signing.sh
make_certificates
start_timestamp_server
bash scripts/release.sh --zip "$work/release.zip" --pkcs12 "$work/ca/publisher.p12" \
    --password-file "$work/ca/password.txt" --timestamp "$timestamp_url" --ca "$work/ca/ca.pem" \
    >/dev/null

start_wine_session
# The MSI helpers of the package's tests: the demo Orvandale, msiexec from a batch file, the
# checks of the list.
source tests/package/msi.sh
mkdir -p "$work/msi"

# The zip extracted as Explorer's "Extract All" does: its folders and files, nothing else.
release=$WINEPREFIX/drive_c/Orvandale
packages=$WINEPREFIX/drive_c/Packages
add_exit_trap "rm -rf '$release' '$packages'"
rm -rf "$release" "$packages"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' \
    "$work/release.zip" "$release"

# check_usage: --help in a Japanese locale is Japanese, whatever encoding it reaches a pipe in.
check_usage() {
    local usage status=0
    LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 run_wine 60 'C:\Orvandale\Orvandale_Package.exe' --help \
        >"$work/usage.txt" || status=$?
    [ "$status" -eq 0 ] || fail "the extracted Orvandale_Package.exe --help exited with $status"
    usage=$(python3 - "$work/usage.txt" <<'EOF'
import sys
data = open(sys.argv[1], "rb").read()
for encoding in ("utf-8-sig", "utf-16", "cp932"):
    try:
        print(data.decode(encoding))
        break
    except UnicodeDecodeError:
        pass
EOF
    )
    [[ $usage == *--sign-command* && $usage == *パッケージ* ]] ||
        fail "the extracted Orvandale_Package.exe --help printed: $(head -3 <<<"$usage")"
}

# guide_block WORD: the lines of the publishers' guide's first Command Prompt block holding WORD.
guide_block() {
    python3 - docs/ja/publishers.md "$1" <<'EOF'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
blocks = re.findall(r"^```bat\n(.*?)^```", text, re.S | re.M)
block = next((block for block in blocks if sys.argv[2] in block), None)
if block is None:
    sys.exit(f"{sys.argv[1]} has no Command Prompt block that holds {sys.argv[2]}")
print(block, end="")
EOF
}

# typed LINE: LINE typed in Command Prompt in the release's folder. Its words go to cmd /c one
# by one, so that Wine quotes the quoted ones again as the user typed them.
typed() {
    local words
    mapfile -t words < <(python3 -c 'import re, sys
for quoted, bare in re.findall(r"\"([^\"]*)\"|(\S+)", sys.argv[1]):
    print(quoted or bare)' "$1")
    LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 run_wine 300 cmd /c cd /d 'C:\Orvandale' '&&' \
        "${words[@]}"
}

# check_package TITLE: what the guide's command made in C:\Packages: the folder with the
# release's installer and the marker holding TITLE in Shift-JIS, its zip, and the MSI.
check_package() {
    local folder=$packages/TT
    if [ ! -d "$folder" ]; then
        fail "the guide's command made no package folder: $(head -5 "$work/made.txt")"
        return
    fi
    [ "$(ls -A "$folder" | tr '\n' ' ')" = "DBF_TT.txt Orvandale_FileInstaller.exe " ] ||
        fail "the package folder holds: $(ls -A "$folder" | tr '\n' ' ')"
    cmp -s "$release/Orvandale_FileInstaller.exe" "$folder/Orvandale_FileInstaller.exe" ||
        fail "the package's installer is not the release's"
    check_signature "$folder/Orvandale_FileInstaller.exe" "Orvandale Test Publisher"
    python3 -c 'import sys
sys.exit(open(sys.argv[1], "rb").read() != sys.argv[2].encode("cp932") + b"\r\n")' \
        "$folder/DBF_TT.txt" "$1" || fail "the marker is not \"$1\" in Shift-JIS and CR LF"
    python3 - "$folder" "$packages/TT.zip" <<'EOF' || fail "the zip does not hold the folder's files"
import os, sys, zipfile
folder, path = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(path) as archive:
    assert sorted(archive.namelist()) == sorted(os.listdir(folder)), archive.namelist()
    for name in archive.namelist():
        assert archive.read(name) == open(os.path.join(folder, name), "rb").read(), name
EOF
    [ -f "$packages/Orvandale_TT_1.0.0.msi" ] || fail "the guide's command made no MSI"
}

# make_packages: the guide's commands typed in Command Prompt, each line as it stands there.
make_packages() {
    local line title status=0
    : >"$work/made.txt"
    while IFS= read -r line; do
        typed "$line" >>"$work/made.txt" 2>&1 || status=$?
    done < <(guide_block '--title "')
    [ "$status" -eq 0 ] ||
        fail "the guide's commands exited with $status: $(head -5 "$work/made.txt")"
    title=$(guide_block '--title "' | sed -n 's/.*--title "\([^"]*\)".*/\1/p')
    check_package "$title"
}

# The MSI the guide's command made, installed and uninstalled by Wine's msiexec.
check_msi() {
    local msi=$packages/Orvandale_TT_1.0.0.msi code product file
    [ -f "$msi" ] || return 0
    product=$(msi_value "$msi" Property ProductCode 2)
    add_exit_trap "rm -rf '$msi_test'"
    prepare_orvandale "$list_off"
    code=$(run_msiexec install /i "$(windows_path "$msi")" ORVANDALEDIR=\"$msi_host\")
    expect_equal "the install's exit code" "$code" 0
    for file in Orvandale_FileInstaller.exe DBF_TT.txt; do
        cmp -s "$packages/TT/$file" "$msi_folder/TT/$file" ||
            fail "after the install, $file is not in place in $msi_folder/TT"
    done
    expect_list "the install" "$list_on"
    is_registered "$product" || fail "the product $product is not registered after the install"
    code=$(run_msiexec uninstall /x "$product")
    expect_equal "the uninstall's exit code" "$code" 0
    ! is_registered "$product" || fail "the product $product is still registered after the uninstall"
    [ ! -e "$msi_folder" ] || fail "the uninstall left $(find "$msi_folder" | head -5)"
}

# The guide's batch file, with the title in title.txt saved as UTF-8 with its byte order mark
# (Notepad's "UTF-8 with BOM"), run in the release's folder into C:\Packages made anew.
check_batch_file() {
    local title="ソ表 基本英単語 2000" status=0
    rm -rf "$packages"
    mkdir "$packages"
    printf '\xef\xbb\xbf%s\r\n' "$title" >"$release/title.txt"
    guide_block --title-file | sed 's/$/\r/' >"$release/make.bat"
    : >"$work/made.txt"
    typed make.bat >"$work/made.txt" 2>&1 || status=$?
    [ "$status" -eq 0 ] ||
        fail "the guide's batch file exited with $status: $(head -5 "$work/made.txt")"
    check_package "$title"
}

check_usage
make_packages
check_msi
check_batch_file

if [ "$failures" -ne 0 ]; then
    echo "Release under Wine: $failures check(s) failed." >&2
    exit 1
fi
echo "Release under Wine: the signed release's package command's usage in Japanese; the guide's" \
    "commands in cmd.exe and its batch file made the folder, zip and MSI; the MSI installed and" \
    "uninstalled by msiexec."

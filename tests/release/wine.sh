#!/usr/bin/env bash
# The release zip as a publisher uses it on Windows, under Wine in a prefix of its own: the zip
# extracted into the prefix, then only Windows programs on the way. The extracted
# Orvandale_Package.exe shows its usage in Japanese, and makes, from a Japanese title typed on
# its command line, the folder, the zip and the MSI in one run: the folder holds the release's
# installer and the marker in Shift-JIS, the zip the folder's names and bytes. Wine's msiexec,
# run from a batch file as deployment tools run it, installs the MSI (its files in place, the
# learning file switched on) and uninstalls it. Needs the windows-x86 preset built. Exits
# non-zero on any failure.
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

title="ソ表 基本英単語 1000"
bash scripts/release.sh --zip "$work/release.zip" >/dev/null

start_wine_session
# The MSI helpers of the package's tests: the demo Orvandale, msiexec from a batch file, the
# checks of the installed files and the list.
source tests/package/msi.sh
mkdir -p "$work/msi"

# The zip extracted as Explorer's "Extract All" does: its folders and files, nothing else.
release=$WINEPREFIX/drive_c/Orvandale
add_exit_trap "rm -rf '$release'"
rm -rf "$release"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' \
    "$work/release.zip" "$release"
tool='C:\Orvandale\Orvandale_Package.exe'

# check_usage: --help in a Japanese locale is Japanese, whatever encoding it reaches a pipe in.
check_usage() {
    local usage status=0
    LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 run_wine 60 "$tool" --help >"$work/usage.txt" || status=$?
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

# make_package: the folder, the zip and the MSI from one run of the extracted command.
make_package() {
    local status=0
    LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 run_wine 300 "$tool" --code TT --title "$title" \
        --out "$(windows_path "$work/msi/release-tt")" \
        --zip "$(windows_path "$work/msi/release-tt.zip")" \
        --msi "$(windows_path "$work/msi/release-tt.msi")" --msi-version 1.0.0 \
        >"$work/made.txt" 2>&1 || status=$?
    [ "$status" -eq 0 ] ||
        fail "the extracted Orvandale_Package.exe exited with $status: $(head -5 "$work/made.txt")"
    local folder=$work/msi/release-tt
    if [ ! -d "$folder" ]; then
        fail "the extracted Orvandale_Package.exe made no package folder: $(head -5 "$work/made.txt")"
        return
    fi
    [ "$(ls -A "$folder" | tr '\n' ' ')" = "DBF_TT.txt Orvandale_FileInstaller.exe " ] ||
        fail "the package folder holds: $(ls -A "$folder" | tr '\n' ' ')"
    cmp -s "$release/Orvandale_FileInstaller.exe" "$folder/Orvandale_FileInstaller.exe" ||
        fail "the package's installer is not the release's"
    python3 -c 'import sys; sys.exit(open(sys.argv[1], "rb").read() != sys.argv[2].encode("cp932") + b"\r\n")' \
        "$folder/DBF_TT.txt" "$title" || fail "the marker is not the title in Shift-JIS and CR LF"
    python3 - "$folder" "$work/msi/release-tt.zip" <<'EOF' || fail "the zip does not hold the folder's files"
import os, sys, zipfile
folder, path = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(path) as archive:
    assert sorted(archive.namelist()) == sorted(os.listdir(folder)), archive.namelist()
    for name in archive.namelist():
        assert archive.read(name) == open(os.path.join(folder, name), "rb").read(), name
EOF
    [ -f "$work/msi/release-tt.msi" ] || fail "the extracted Orvandale_Package.exe made no MSI"
}

# The MSI made on "Windows", installed and uninstalled by Wine's msiexec.
check_msi() {
    [ -f "$work/msi/release-tt.msi" ] || return 0
    local code product
    product=$(product_code release-tt)
    add_exit_trap "rm -rf '$msi_test'"
    prepare_orvandale "$list_off"
    code=$(run_msiexec install /i "$(windows_path "$work/msi/release-tt.msi")" \
        ORVANDALEDIR=\"$msi_host\")
    expect_equal "the install's exit code" "$code" 0
    expect_installed_files "the install" release-tt
    expect_list "the install" "$list_on"
    is_registered "$product" || fail "the product $product is not registered after the install"
    code=$(run_msiexec uninstall /x "$product")
    expect_equal "the uninstall's exit code" "$code" 0
    ! is_registered "$product" || fail "the product $product is still registered after the uninstall"
    [ ! -e "$msi_folder" ] || fail "the uninstall left $(find "$msi_folder" | head -5)"
}

check_usage
make_package
check_msi

if [ "$failures" -ne 0 ]; then
    echo "Release under Wine: $failures check(s) failed." >&2
    exit 1
fi
echo "Release under Wine: the extracted package command's usage in Japanese, its folder, zip" \
    "and MSI from a Japanese title, and the MSI installed and uninstalled by msiexec."

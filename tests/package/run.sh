#!/usr/bin/env bash
# The publisher's command, scripts/package.sh, on the real things:
#  1. every refusal names its problem and writes nothing;
#  2. a package holds the built 32-bit program and a marker whose bytes are the title in
#     Shift-JIS (with 0x5C trail bytes) and CR LF, or in UTF-8 after its byte order mark where
#     the Shift-JIS would read as UTF-8, and its zip holds the same names and bytes;
#  3. signing with a PKCS#12 file, and with a key generated on a SoftHSM2 token through the
#     PKCS#11 options a hardware token uses, both time-stamped by a local RFC 3161 authority
#     (openssl ts behind timestamp_server.py), each checked with osslsigncode verify; a signing
#     that fails leaves no package;
#  4. each signed package installs under Wine, driven through its window (package_driver.exe);
#  5. the MSI of --msi, signed: its tables, its signature, and its install, upgrade, downgrade,
#     uninstall, rollback and busy list under Wine's msiexec (msi.sh).
# The certificates, the token and the authority are made here, for this run only. Needs the
# windows-x86 preset built. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/wine-env.sh

build=$PWD/build/windows-x86
program=$build/Orvandale_FileInstaller.exe
driver=$build/tests/package/package_driver.exe
require_built "$program" "$driver" "$build/tests/package/list_holder.exe" \
    "$build/tests/package/msi_cancel_driver.exe"

work=$(mktemp -d)
add_exit_trap 'rm -rf "$work"'
failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

package() {
    timeout 300 bash scripts/package.sh "$@"
}

source tests/package/signing.sh

# A SoftHSM2 token with a key pair generated on it, and a certificate for its public key.
token_module=/usr/lib/softhsm/libsofthsm2.so
token_key='pkcs11:token=Orvandale%20test;object=publisher;type=private'
make_token() {
    export SOFTHSM2_CONF=$work/softhsm2.conf
    mkdir -p "$work/tokens"
    printf 'directories.tokendir = %s\nobjectstore.backend = file\nlog.level = ERROR\n' \
        "$work/tokens" >"$SOFTHSM2_CONF"
    softhsm2-util --init-token --free --label "Orvandale test" --pin 314159 --so-pin 271828 \
        >/dev/null
    printf '314159\n' >"$work/pin.txt"
    pkcs11-tool --module "$token_module" --token-label "Orvandale test" --login \
        --pin 314159 --keypairgen --key-type rsa:2048 --label publisher --id 01 >/dev/null
    pkcs11-tool --module "$token_module" --token-label "Orvandale test" --read-object \
        --type pubkey --id 01 -o "$work/token-public.der" >/dev/null
    openssl pkey -pubin -inform DER -in "$work/token-public.der" -out "$work/token-public.pem"
    issue "/CN=Orvandale Token Publisher" codeSigning "" "$work/token.pem" "$work/token-public.pem"
}

# What a folder holds, names, sizes and contents, to show that a refusal changed nothing.
snapshot() {
    (cd "$1" && find . -printf '%p %s %y\n' | sort && find . -type f -exec md5sum {} + | sort)
}

# expect_refusal MESSAGE ARGUMENT...: package.sh refuses with MESSAGE in what it says, exits
# non-zero, and leaves the folder $work/refusals as it was.
expect_refusal() {
    local message=$1 before after status=0 said
    shift
    before=$(snapshot "$work/refusals")
    said=$(package "$@" 2>&1) || status=$?
    after=$(snapshot "$work/refusals")
    if [ "$status" -eq 0 ]; then
        fail "package.sh $* went ahead; it should refuse with \"$message\""
    elif [[ "$said" != *"$message"* ]]; then
        fail "package.sh $* said \"$said\", not \"$message\""
    fi
    [ "$before" = "$after" ] || fail "package.sh $* changed files in refusing: $(diff \
        <(echo "$before") <(echo "$after") | head -5)"
    [[ "$said" != *"$password"* ]] || fail "package.sh $* printed the password"
}

check_refusals() {
    local here=$work/refusals out=$work/refusals/new
    mkdir -p "$here/full"
    echo "a publisher's file" >"$here/full/notes.txt"
    echo "not a folder" >"$here/file"
    echo "an older zip" >"$here/old.zip"
    local ca=$work/ca p12=(--pkcs12 "$work/ca/publisher.p12" --password-file "$work/ca/password.txt")
    local token=(--pkcs11-module "$token_module" --key "$token_key" --cert "$work/token.pem"
        --pin-file "$work/pin.txt")
    local basics=(--code TT --title "基本英単語" --out "$out")

    expect_refusal 'The code "XX" is not one of TT, TJ, DT, ETE.' --code XX --title t --out "$out"
    expect_refusal 'The code "tt" is not one of TT, TJ, DT, ETE.' --code tt --title t --out "$out"
    expect_refusal 'No --code' --title t --out "$out"
    expect_refusal 'The title is empty.' --code TT --title "" --out "$out"
    expect_refusal 'No --title' --code TT --out "$out"
    expect_refusal 'line break at position 3' --code TT --title $'単語\n2' --out "$out"
    expect_refusal 'line break at position 2' --code TT --title $'a\rb' --out "$out"
    expect_refusal 'character "한" (U+D55C) at position 3 cannot be written in Shift-JIS' \
        --code TT --title "基本한국어" --out "$out"
    expect_refusal 'character "é" (U+00E9) at position 4 cannot be written in Shift-JIS' \
        --code DT --title "Café" --out "$out"
    expect_refusal 'character "〜" (U+301C) at position 2 cannot be written in Shift-JIS' \
        --code DT --title "1〜2" --out "$out"
    expect_refusal 'The title is not UTF-8 text.' --code DT --title $'\x83\x5c' --out "$out"
    expect_refusal 'exists and is not empty' --code TT --title t --out "$here/full"
    expect_refusal 'exists and is not a folder' --code TT --title t --out "$here/file"
    expect_refusal 'does not exist' --code TT --title t --out "$here/missing/package"
    expect_refusal 'exists already' "${basics[@]}" --zip "$here/old.zip"
    expect_refusal 'The zip cannot be inside the package folder.' "${basics[@]}" \
        --zip "$out/package.zip"
    expect_refusal 'Unknown option "--titel"' --code TT --titel t --out "$out"
    expect_refusal '--out needs a value.' --code TT --title t --out
    expect_refusal 'not both' "${basics[@]}" "${p12[@]}" "${token[@]}"
    expect_refusal 'needs --pkcs11-module, --key and --cert together' "${basics[@]}" \
        --pkcs11-module "$token_module" --key "$token_key"
    expect_refusal 'holds the PIN' "${basics[@]}" --pkcs11-module "$token_module" \
        --key "$token_key;pin-value=314159" --cert "$work/token.pem"
    expect_refusal 'is not a pkcs11: URI' "${basics[@]}" --pkcs11-module "$token_module" \
        --key "publisher" --cert "$work/token.pem"
    expect_refusal '--timestamp and --ca go with signing options' "${basics[@]}" \
        --timestamp "$timestamp_url"
    expect_refusal 'is not an http:// or https:// URL' "${basics[@]}" "${p12[@]}" \
        --timestamp "file:///etc/passwd"
    expect_refusal 'cannot be read' "${basics[@]}" --pkcs12 "$here/missing.p12"
    expect_refusal 'cannot be read' "${basics[@]}" "${p12[@]/password.txt/missing.txt}"
    # Refused by osslsigncode or its check: the package is not left behind either.
    echo "not the password" >"$work/wrong-password.txt"
    expect_refusal 'Signing failed; no package was made.' "${basics[@]}" \
        --pkcs12 "$work/ca/publisher.p12" --password-file "$work/wrong-password.txt"
    expect_refusal 'Signing failed; no package was made.' "${basics[@]}" "${p12[@]}" \
        --timestamp "${timestamp_url}refuse" --ca "$ca/ca.pem"
    expect_refusal 'Signing failed; no package was made.' "${basics[@]}" "${token[@]}" \
        --pin-file "$work/wrong-password.txt"
    # Signed by a certificate that nothing trusts: no --ca for the test's own authority.
    expect_refusal 'The signed program does not verify; no package was made.' "${basics[@]}" \
        "${p12[@]}"
}

# The marker's bytes, as od shows them.
hex_of() {
    od -An -v -tx1 "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}

check_unsigned_package() {
    local out=$work/unsigned/基本英単語 zip=$work/unsigned/基本英単語.zip
    mkdir -p "$work/unsigned"
    package --code TT --title "ソ表 基本英単語 1000" --out "$out" --zip "$zip" >/dev/null ||
        fail "package.sh made no unsigned package"
    # ソ 83 5C, 表 95 5C, space, 基 8A EE, 本 96 7B, 英 89 70, 単 92 50, 語 8C EA, space, 1000, CR LF
    local expected='83 5c 95 5c 20 8a ee 96 7b 89 70 92 50 8c ea 20 31 30 30 30 0d 0a'
    [ "$(hex_of "$out/DBF_TT.txt")" = "$expected" ] ||
        fail "the marker holds $(hex_of "$out/DBF_TT.txt"), not $expected"
    [ "$(ls -A "$out" | tr '\n' ' ')" = "DBF_TT.txt Orvandale_FileInstaller.exe " ] ||
        fail "the package holds: $(ls -A "$out" | tr '\n' ' ')"
    cmp -s "$program" "$out/Orvandale_FileInstaller.exe" ||
        fail "the unsigned package's program is not the built 32-bit one"
    python3 - "$out" "$zip" <<'EOF' || fail "the zip does not hold the package's files as they are"
import os, sys, zipfile
folder, path = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(path) as archive:
    names = archive.namelist()
    assert names == sorted(os.listdir(folder)), names
    for name in names:
        with open(os.path.join(folder, name), "rb") as file:
            assert archive.read(name) == file.read(), name
EOF
    mkdir "$work/unsigned/empty"
    package --code ETE --title "x" --out "$work/unsigned/empty" >/dev/null ||
        fail "package.sh refused an existing empty folder"
    [ "$(hex_of "$work/unsigned/empty/DBF_ETE.txt")" = "78 0d 0a" ] ||
        fail "the marker of a package made in an empty folder is not \"x\" CR LF"
    # ﾏｽ is CF BD in Shift-JIS, which UTF-8 reads as U+03FD: the marker is UTF-8 after its mark,
    # ﾏ EF BE 8F, ｽ EF BD BD. ﾏｽﾀ (CF BD C0) is no UTF-8 and stays Shift-JIS.
    package --code DT --title "ﾏｽ 1" --out "$work/unsigned/utf8" >/dev/null ||
        fail "package.sh made no package titled ﾏｽ 1"
    expected='ef bb bf ef be 8f ef bd bd 20 31 0d 0a'
    [ "$(hex_of "$work/unsigned/utf8/DBF_DT.txt")" = "$expected" ] ||
        fail "the marker titled ﾏｽ 1 holds $(hex_of "$work/unsigned/utf8/DBF_DT.txt"), not $expected"
    # 諷刺 is E6 85 8E 68 in Shift-JIS, UTF-8's "慎h" as well, which the installer reads as the
    # Shift-JIS it is: the marker stays Shift-JIS.
    package --code DT --title "諷刺" --out "$work/unsigned/kanji" >/dev/null ||
        fail "package.sh made no package titled 諷刺"
    [ "$(hex_of "$work/unsigned/kanji/DBF_DT.txt")" = "e6 85 8e 68 0d 0a" ] ||
        fail "the marker titled 諷刺 holds $(hex_of "$work/unsigned/kanji/DBF_DT.txt")"
    package --code DT --title "ﾏｽﾀ" --out "$work/unsigned/katakana" >/dev/null ||
        fail "package.sh made no package titled ﾏｽﾀ"
    [ "$(hex_of "$work/unsigned/katakana/DBF_DT.txt")" = "cf bd c0 0d 0a" ] ||
        fail "the marker titled ﾏｽﾀ holds $(hex_of "$work/unsigned/katakana/DBF_DT.txt")"
}

check_signed_packages() {
    local said
    said=$(package --code TT --title "ソ表 基本英単語 1000" --out "$work/signed-p12" \
        --pkcs12 "$work/ca/publisher.p12" --password-file "$work/ca/password.txt" \
        --timestamp "$timestamp_url" --ca "$work/ca/ca.pem" 2>&1) ||
        fail "package.sh did not sign with the PKCS#12 file: $said"
    [[ "$said" != *"$password"* ]] || fail "package.sh printed the password"
    check_signature "$work/signed-p12/Orvandale_FileInstaller.exe" "Orvandale Test Publisher"

    said=$(package --code TT --title "ソ表 基本英単語 1000" --out "$work/signed-token" \
        --pkcs11-module "$token_module" --key "$token_key" --cert "$work/token.pem" \
        --pin-file "$work/pin.txt" --timestamp "$timestamp_url" --ca "$work/ca/ca.pem" 2>&1) ||
        fail "package.sh did not sign with the key on the token: $said"
    check_signature "$work/signed-token/Orvandale_FileInstaller.exe" "Orvandale Token Publisher"
}

# The signed packages under Wine: each installs into a demo Orvandale, its window showing the
# title from the marker.
check_signed_packages_install() {
    local orvandale="$WINEPREFIX/drive_c/Program Files/Orvandale" data
    local kept=$work/kept-user-directory.txt
    data=$WINEPREFIX/drive_c/orvandale-package-test
    mkdir -p "$orvandale"
    if [ -e "$orvandale/UserDirectory.txt" ]; then
        mv "$orvandale/UserDirectory.txt" "$kept"
    fi
    add_exit_trap "rm -rf '$data' '$orvandale/UserDirectory.txt'; [ ! -e '$kept' ] || mv '$kept' '$orvandale/UserDirectory.txt'"
    printf 'C:\\orvandale-package-test\r\n' >"$orvandale/UserDirectory.txt"
    local folder
    for folder in "$work/signed-p12" "$work/signed-token"; do
        [ -f "$folder/Orvandale_FileInstaller.exe" ] || continue
        rm -rf "$data"
        mkdir -p "$data/FileInfo"
        printf 'DT\r\nVersion\r\n3\r\nOnOff\r\nOFF\r\nTT\r\nVersion\r\n1\r\nOnOff\r\nOFF\r\n' \
            >"$data/FileInfo/FileInfo_PC.txt"
        printf 'DT\r\nVersion\r\n3\r\nOnOff\r\nOFF\r\nTT\r\nVersion\r\n10\r\nOnOff\r\nON\r\n' \
            >"$work/installed-list.txt"
        LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 run_wine 120 "$driver" "$(windows_path "$folder")" \
            "ソ表 基本英単語 1000" || fail "the package in $folder did not install under Wine"
        cmp -s "$work/installed-list.txt" "$data/FileInfo/FileInfo_PC.txt" ||
            fail "installing the package in $folder left the list as: $(od -c "$data/FileInfo/FileInfo_PC.txt" | head -3)"
    done
}

mkdir -p "$work/refusals"
make_certificates
start_timestamp_server
make_token
source tests/package/msi.sh
check_refusals
check_msi_refusals
check_unsigned_package
check_signed_packages
make_msi_packages
check_msi_tables
check_msi_signature

start_wine_session
check_signed_packages_install
check_msi_under_wine

if [ "$failures" -ne 0 ]; then
    echo "Package: $failures check(s) failed." >&2
    exit 1
fi
echo "Package: refusals, marker bytes, zip, PKCS#12 and token signing with time stamps, the" \
    "signed packages installed under Wine, and the signed MSI built, checked, installed," \
    "upgraded, refused, uninstalled, rolled back and cancelled under Wine's msiexec."

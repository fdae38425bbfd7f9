#!/usr/bin/env bash
# The package command Orvandale_Package.exe itself, run under Wine as a publisher runs it on
# Windows, with no Linux tool on its way:
#  1. --help and /? in Japanese under ja_JP, in English under en_US, with exit code 0; in a
#     console window the console shows it as it is, and redirected there (to a file or a pipe,
#     or a PowerShell variable) it comes in the console's code page, 932 or 65001 (chcp), in
#     which cmd.exe and PowerShell read it; with no console at all, in UTF-8;
#  2. the title typed in Japanese on the command line, and read with --title-file from a file
#     saved in each way the installer reads a marker (Shift-JIS, UTF-8 with and without a byte
#     order mark, UTF-16 in either byte order), gives the marker bytes the installer reads back
#     as that title; the zip holds the folder's files as they are, and the same files give the
#     same zip;
#  3. each refusal says why in the user's language, exits with 1 and writes nothing;
#  4. a sign command that fails, and one that signs nothing (first the installer, then the MSI),
#     say which file and what the command printed, exit with 1 and leave nothing behind;
#  5. with msi.dll and cabinet.dll planted beside it (the DLL of tests/dllsearch, which gives
#     itself away once loaded), it makes an MSI from the system's own. Wine takes its own
#     msi.dll and cabinet.dll before any other unless told to prefer native ones (n,b), as
#     Windows does with a DLL it does not know; so told, a program that loads them by the default
#     search must load the planted one, or the check proves nothing.
# Needs the windows-x86 preset built. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/wine-env.sh

build=$PWD/build/windows-x86
command_exe=$build/package/Orvandale_Package.exe
capture=$build/tests/package/console_capture.exe
require_built "$command_exe" "$build/package/Orvandale_FileInstaller.exe" \
    "$build/package/linux_command.exe" "$capture" "$build/tests/dllsearch/planted/uxtheme.dll" \
    "$build/tests/package/default_search_loader.exe"

work=$(mktemp -d)
add_exit_trap 'rm -rf "$work"'
failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# in_locale LOCALE ARGUMENT...: the package command run in LOCALE, its output and errors
# together (UTF-8, as it writes them to a pipe); its exit status.
in_locale() {
    local locale=$1
    shift
    LANG=$locale LC_ALL=$locale run_wine 300 "$command_exe" "$@" 2>&1 | tr -d '\r'
    return "${PIPESTATUS[0]}"
}

package() {
    in_locale en_US.UTF-8 "$@"
}

win() {
    windows_path "$1"
}

hex_of() {
    od -An -v -tx1 "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}

snapshot() {
    (cd "$1" && find . -printf '%p %s %y\n' | sort && find . -type f -exec md5sum {} + | sort)
}

check_help() {
    local said status locale option
    for option in --help /?; do
        for locale in ja_JP.UTF-8 en_US.UTF-8; do
            status=0
            said=$(in_locale "$locale" "$option") || status=$?
            [ "$status" -eq 0 ] || fail "$option under $locale exited with $status"
            case $locale in
            ja_JP*) [[ $said == *"発行元が配布するパッケージを作成します"* &&
                $said == *"--sign-command コマンド"* ]] ||
                fail "$option under $locale printed: $(head -3 <<<"$said")" ;;
            *) [[ $said == *"makes the package a publisher ships"* &&
                $said == *"--sign-command COMMAND"* && $said != *"パッケージ"* ]] ||
                fail "$option under $locale printed: $(head -3 <<<"$said")" ;;
            esac
        done
    done
}

# in_console MODE CODEPAGE: what --help under ja_JP wrote in a console window of CODEPAGE,
# redirected (MODE pipe) or not (console), as console_capture.exe took it.
in_console() {
    local got=$work/console-$1-$2.txt
    LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 run_wine 120 "$capture" "$1" "$2" "$(win "$got")" \
        "\"$(win "$command_exe")\" --help" >/dev/null 2>&1 ||
        fail "console_capture.exe $1 $2 failed"
    cat "$got" 2>/dev/null
}

check_console_help() {
    local first="Orvandale_Package は、発行元が配布するパッケージを作成します。パッケージは、"
    [[ $(in_console pipe 932 | head -1 | tr -d '\r') == "$(iconv -t CP932 <<<"$first")" ]] ||
        fail "--help redirected in a console of code page 932 is not in Shift-JIS: $(
            in_console pipe 932 | head -c 80 | od -c | head -3)"
    [[ $(in_console pipe 65001 | head -1 | tr -d '\r') == "$first" ]] ||
        fail "--help redirected in a console of code page 65001 is not in UTF-8"
    [[ $(in_console console 932) == *"$first"* ]] ||
        fail "the console does not show --help: $(in_console console 932 | head -3)"
}

# expect_marker WHAT FOLDER CODE HEX: the package FOLDER holds the installer and a marker of
# the bytes HEX (as od shows them), and its zip FOLDER.zip the same files.
expect_marker() {
    local what=$1 folder=$2 marker=$2/DBF_$3.txt
    [ "$(hex_of "$marker")" = "$4" ] || fail "$what: the marker holds $(hex_of "$marker"), not $4"
    cmp -s "$build/package/Orvandale_FileInstaller.exe" "$folder/Orvandale_FileInstaller.exe" ||
        fail "$what: the package's program is not the one beside the command"
    [ -f "$folder.zip" ] || return 0
    python3 - "$folder" "$folder.zip" <<'PYTHON' || fail "$what: the zip does not hold the folder's files"
import os, sys, zipfile
folder, path = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(path) as archive:
    assert archive.testzip() is None
    names = archive.namelist()
    assert names == sorted(os.listdir(folder)), names
    for name in names:
        with open(os.path.join(folder, name), "rb") as file:
            assert archive.read(name) == file.read(), name
PYTHON
}

# ソ 83 5C, 表 95 5C, space, 基 8A EE, 本 96 7B, 英 89 70, 単 92 50, 語 8C EA
title='ソ表 基本英単語'
title_sjis='83 5c 95 5c 20 8a ee 96 7b 89 70 92 50 8c ea'

check_titles() {
    local here=$work/titles said
    mkdir -p "$here"
    said=$(in_locale ja_JP.UTF-8 --code TT --title "$title" --out "$(win "$here/typed")" \
        --zip "$(win "$here/typed.zip")") || fail "the typed title made no package: $said"
    [[ $said == *"パッケージを作成しました"* ]] || fail "the package made said: $said"
    expect_marker "the typed title" "$here/typed" TT "$title_sjis 0d 0a"

    # ﾏｽ is CF BD in Shift-JIS, which the installer takes for UTF-8 (U+03FD): the marker goes
    # in UTF-8 after a byte order mark, ﾏ EF BE 8F, ｽ EF BD BD.
    package --code DT --title "ﾏｽ 1" --out "$(win "$here/katakana")" >/dev/null ||
        fail "the title ﾏｽ 1 made no package"
    expect_marker "the title ﾏｽ 1" "$here/katakana" DT "ef bb bf ef be 8f ef bd bd 20 31 0d 0a"

    # Files saved as each way the installer reads: the title, then a second line.
    printf '%s\r\nsecond line\r\n' "$title" | iconv -t CP932 >"$here/shift-jis.txt"
    printf '%s\nsecond line\n' "$title" >"$here/utf-8.txt"
    printf '\xef\xbb\xbf%s\r\n' "$title" >"$here/utf-8-bom.txt"
    { printf '\xff\xfe'; printf '%s\r\nsecond\r\n' "$title" | iconv -t UTF-16LE; } >"$here/utf-16le.txt"
    { printf '\xfe\xff'; printf '%s\n' "$title" | iconv -t UTF-16BE; } >"$here/utf-16be.txt"
    # A title file whose Shift-JIS reads as UTF-8 comes back with the mark.
    { printf '\xff\xfe'; printf 'ﾏｽ\r\n' | iconv -t UTF-16LE; } >"$here/katakana.txt"
    local file
    for file in shift-jis utf-8 utf-8-bom utf-16le utf-16be; do
        said=$(package --code TJ --title-file "$(win "$here/$file.txt")" \
            --out "$(win "$here/$file")" --zip "$(win "$here/$file.zip")") ||
            fail "the title in $file.txt made no package: $said"
        expect_marker "the title in $file.txt" "$here/$file" TJ "$title_sjis 0d 0a"
    done
    # The same files give the same zip, byte for byte, whenever it is made.
    cmp -s "$here/shift-jis.zip" "$here/utf-16be.zip" ||
        fail "two zips of the same files differ: $(cmp "$here/shift-jis.zip" "$here/utf-16be.zip")"
    package --code TJ --title-file "$(win "$here/katakana.txt")" --out "$(win "$here/ks")" \
        >/dev/null || fail "the title ﾏｽ in a file made no package"
    expect_marker "the title ﾏｽ in a file" "$here/ks" TJ "ef bb bf ef be 8f ef bd bd 0d 0a"
}

# expect_refusal LOCALE MESSAGE ARGUMENT...: the command refuses with MESSAGE in what it says,
# exits with 1, and leaves $work/refusals as it was.
expect_refusal() {
    local locale=$1 message=$2 before after status=0 said
    shift 2
    before=$(snapshot "$work/refusals")
    said=$(in_locale "$locale" "$@") || status=$?
    after=$(snapshot "$work/refusals")
    [ "$status" -eq 1 ] || fail "Orvandale_Package $* exited with $status, not 1: $said"
    [[ $said == *"$message"* ]] || fail "Orvandale_Package $* said \"$said\", not \"$message\""
    [ "$before" = "$after" ] || fail "Orvandale_Package $* changed files in refusing: $(diff \
        <(echo "$before") <(echo "$after") | head -5)"
}

check_refusals() {
    local here=$work/refusals
    mkdir -p "$here/full"
    echo "a publisher's file" >"$here/full/notes.txt"
    printf '\xef\xbb\xbfCaf\xc3\xa9\r\n' >"$here/cafe.txt"
    printf '\r\nsecond line\r\n' >"$here/empty-first-line.txt"
    local out basics
    out=$(win "$here/new")
    basics=(--code TT --title "基本英単語" --out "$out")
    expect_refusal en_US.UTF-8 'The code "XX" is not one of TT, TJ, DT, ETE.' --code XX --title t --out "$out"
    expect_refusal ja_JP.UTF-8 'コード "XX" は TT、TJ、DT、ETE のいずれでもありません。' \
        --code XX --title t --out "$out"
    expect_refusal ja_JP.UTF-8 'タイトルの 3 文字目の文字 "한" (U+D55C) は Shift-JIS で表せません。' \
        --code TT --title "基本한국어" --out "$out"
    expect_refusal ja_JP.UTF-8 'フォルダー "'"$(win "$here/full")"'" は既にあり、空ではありません。' \
        --code TT --title t --out "$(win "$here/full")"
    expect_refusal en_US.UTF-8 'Give the title with --title or with --title-file, not both.' \
        --code TT --title t --title-file "$(win "$here/cafe.txt")" --out "$out"
    expect_refusal en_US.UTF-8 'The file given to --title-file, "'"$(win "$here/missing.txt")"'", cannot be read.' \
        --code TT --title-file "$(win "$here/missing.txt")" --out "$out"
    expect_refusal en_US.UTF-8 'The character "é" (U+00E9) at position 4 of the first line of' \
        --code TT --title-file "$(win "$here/cafe.txt")" --out "$out"
    expect_refusal en_US.UTF-8 'is empty.' \
        --code TT --title-file "$(win "$here/empty-first-line.txt")" --out "$out"
    expect_refusal en_US.UTF-8 'The --sign-command holds no $f, where the file'"'"'s path goes.' \
        "${basics[@]}" --sign-command "signtool sign /a"
    expect_refusal en_US.UTF-8 'The --msi-version "1.0" is not X.Y.Z' \
        "${basics[@]}" --msi "$(win "$here/new.msi")" --msi-version 1.0
    expect_refusal en_US.UTF-8 'The MSI and the zip cannot be one file.' "${basics[@]}" \
        --msi "$(win "$here/new.zip")" --zip "$(win "$here/NEW.ZIP")" --msi-version 1.0.0
    expect_refusal en_US.UTF-8 'The zip cannot be inside the package folder.' "${basics[@]}" \
        --zip "$out\\sub\\package.zip"
    expect_refusal en_US.UTF-8 'Unknown option "--titel"' --code TT --titel t --out "$out"

    # The command alone, without the installer beside it.
    local alone=$work/alone status=0 said
    mkdir -p "$alone"
    cp "$command_exe" "$alone/"
    said=$(LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 run_wine 60 "$alone/Orvandale_Package.exe" \
        "${basics[@]}" 2>&1) || status=$?
    [ "$status" -eq 1 ] && [[ $said == *"The installer Orvandale_FileInstaller.exe is not in"* ]] ||
        fail "the command without the installer beside it said ($status): $said"
    [ ! -e "$here/new" ] || fail "the command without the installer made the package folder"

    # The sign command runs once the package is being made: failing, it leaves nothing.
    expect_refusal en_US.UTF-8 'The sign command failed on "Orvandale_FileInstaller.exe" with exit code 3; no package was made; it printed: the token is not there' \
        "${basics[@]}" --zip "$(win "$here/new.zip")" \
        --sign-command 'cmd /c echo the token is not there & exit 3 & rem $f'
    expect_refusal ja_JP.UTF-8 '"Orvandale_FileInstaller.exe" の署名コマンドが終了コード 3 で失敗しました。' \
        "${basics[@]}" --sign-command 'cmd /c exit 3 & rem $f'
    expect_refusal en_US.UTF-8 'After the sign command, "Orvandale_FileInstaller.exe" carries no signature; no package was made; it printed: signed' \
        "${basics[@]}" --msi "$(win "$here/new.msi")" --msi-version 1.0.0 \
        --sign-command 'cmd /c echo signed $f'
    expect_refusal en_US.UTF-8 'The sign command for "Orvandale_FileInstaller.exe" could not be started' \
        "${basics[@]}" --sign-command 'no-such-signer.exe $f'
    # A signer that signs the program and not the MSI: the MSI is refused once it is made, and
    # the folder, zip and MSI made by then go.
    local ca=$work/ca
    mkdir -p "$ca"
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Orvandale Test Signer" \
        -addext "extendedKeyUsage=codeSigning" -keyout "$ca/key.pem" -out "$ca/cert.pem" 2>/dev/null
    cat >"$work/sign-programs.sh" <<SCRIPT
file=\${1#Z:}
file=\${file//\\\\//}
case \$file in
*.exe) rm -f "$work/signed.exe"
    osslsigncode sign -h sha256 -key "$ca/key.pem" -certs "$ca/cert.pem" -in "\$file" \\
    -out "$work/signed.exe" >/dev/null && cat "$work/signed.exe" >"\$file" ;;
esac
echo 0 >"$work/status.new" && mv "$work/status.new" "$work/status"
SCRIPT
    local signer
    signer="\"$(win "$build/package/linux_command.exe")\" \"$(win "$work/status")\" Z:\\bin\\bash $work/sign-programs.sh \$f"
    expect_refusal en_US.UTF-8 'After the sign command, "'"$(win "$here/new.msi")"'" carries no signature; no package was made;' \
        "${basics[@]}" --zip "$(win "$here/new.zip")" --msi "$(win "$here/new.msi")" \
        --msi-version 1.0.0 --sign-command "$signer"
    # The same signer on the program alone makes a signed package.
    local said
    said=$(package --code TT --title "基本英単語" --out "$(win "$work/signed")" \
        --sign-command "$signer") ||
        fail "a sign command that signs made no package: $said"
    osslsigncode verify -in "$work/signed/Orvandale_FileInstaller.exe" -CAfile "$ca/cert.pem" \
        >/dev/null 2>&1 || fail "the package's program is not signed by the sign command"
}

check_planted_dlls() {
    local folder=$work/planted name said status=0
    mkdir -p "$folder"
    cp "$command_exe" "$build/package/Orvandale_FileInstaller.exe" \
        "$build/tests/package/default_search_loader.exe" "$folder/"
    for name in msi cabinet; do
        cp "$build/tests/dllsearch/planted/uxtheme.dll" "$folder/$name.dll"
    done
    local -x WINEDLLOVERRIDES="$WINEDLLOVERRIDES;msi,cabinet=n,b"
    (cd "$folder" && run_wine 60 "$folder/default_search_loader.exe") || status=$?
    [ "$status" -eq 86 ] && [ -e "$folder/planted-dll-loaded.txt" ] ||
        fail "a program that loads msi.dll by the default search did not load the planted one ($status)"
    rm -f "$folder/planted-dll-loaded.txt" "$folder/default_search_loader.exe"
    said=$(cd "$folder" && LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 run_wine 300 \
        "$folder/Orvandale_Package.exe" --code TT --title t --out "$(win "$work/planted-package")" \
        --msi "$(win "$work/planted.msi")" --msi-version 1.0.0 2>&1) ||
        fail "beside planted DLLs the command made no MSI: $said"
    [ ! -e "$folder/planted-dll-loaded.txt" ] ||
        fail "the command loaded the planted $(iconv -f UTF-16LE -t UTF-8 "$folder/planted-dll-loaded.txt")"
    [ -s "$work/planted.msi" ] || fail "beside planted DLLs the command left no MSI"
}

start_wine_session
check_help
check_console_help
check_titles
check_refusals
check_planted_dlls

if [ "$failures" -ne 0 ]; then
    echo "Package command: $failures check(s) failed." >&2
    exit 1
fi
echo "Package command: --help in Japanese and English, titles typed and read from files in each" \
    "encoding the installer reads, refusals that write nothing, and sign commands that fail or" \
    "sign nothing leaving nothing behind, and no msi.dll or cabinet.dll planted beside it loaded."

#!/usr/bin/env bash
# The installer's DLL search, checked on the built program:
#  1. it imports statically only DLLs that Windows always takes from System32 (the KnownDLLs);
#  2. under Wine, a uxtheme.dll planted beside it (and in its current folder) is never loaded,
#     from the start through "Ｏ Ｋ", the "Information" box and the folder dialog to the close box.
#     uxtheme is loaded only after the program has started, by the window code, and is no
#     KnownDLL, so only the program's own restriction of the search keeps it out. Planted with
#     it: bcrypt.dll and crypt32.dll, which GCC's libssp loads by the default search when it
#     seeds its stack guard (CryptAcquireContextA) in a constructor, before wWinMain restricts
#     the search; the installer seeds its guard itself and must load neither. rsaenh.dll, which
#     that seeding loads as well, is planted too, though Wine (as Windows) takes it by the full
#     path the registry gives. Each of uxtheme, bcrypt and crypt32, planted alone beside a program
#     that leaves the search alone and has libssp seed its guard, must be loaded, or the check
#     proves nothing.
#  3. its manifest is in effect: its controls come from comctl32 version 6.
# Needs the preset of BUILD built. Exits non-zero on any failure.
#
#   bash tests/dllsearch/run.sh [BUILD]    BUILD: build/windows (x64, the default) or
#                                          build/windows-x86
set -euo pipefail
cd "$(dirname "$0")/../.."

build=$(cd "${1:-build/windows}" && pwd)
installer=$build/Orvandale_FileInstaller.exe
here=$build/tests/dllsearch
planted_dll=$here/planted/uxtheme.dll
# Each a copy of the planted DLL; rsaenh has no control (see above).
planted_names=(uxtheme bcrypt crypt32 rsaenh)
controlled_names=(uxtheme bcrypt crypt32)

# HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs of Windows 10, without the
# wow64 and emulation entries that a program never imports (a 32-bit program's KnownDLLs32 hold
# the same names). Windows maps these from
# System32 whatever the search order says. ntdll.dll is in every process before the program is.
known_dlls=(
    advapi32 clbcatq combase comdlg32 coml2 difxapi gdi32 gdiplus imagehlp imm32 kernel32 msctf
    msvcrt normaliz nsi ole32 oleaut32 psapi rpcrt4 sechost setupapi shcore shell32 shlwapi
    user32 wldap32 ws2_32 ntdll
)

failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

is_known_dll() {
    local name=${1,,} known
    name=${name%.dll}
    for known in "${known_dlls[@]}"; do
        [ "$name" = "$known" ] && return 0
    done
    return 1
}

check_static_imports() {
    local imports name
    imports=$(x86_64-w64-mingw32-objdump -p "$installer" | sed -n 's/^[[:space:]]*DLL Name: //p')
    if [ -z "$imports" ]; then
        fail "objdump shows no imported DLL in $installer"
        return
    fi
    for name in $imports; do
        is_known_dll "$name" || fail "$installer imports $name, which is no KnownDLL"
    done
    echo "Static imports: ${imports//$'\n'/ }"
}

# A fresh folder holding the program $1 as $2, the planted DLL under each name after $2, and
# a marker.
make_folder() {
    local folder name
    folder=$(mktemp -d "$work/folder.XXXXXX")
    cp "$1" "$folder/$2"
    for name in "${@:3}"; do
        cp "$planted_dll" "$folder/$name.dll"
    done
    printf 'DLL search check\r\n' >"$folder/DBF_TT.txt"
    echo "$folder"
}

# Wine prefers its own DLLs unless told to take one found on the search path.
with_planted_override() {
    local names="${planted_names[*]}"
    WINEDLLOVERRIDES="mscoree,mshtml=;${names// /,}=n,b" "$@"
}

# The planted DLL's trace names the DLL that was loaded.
trace_names() {
    iconv -f UTF-16LE -t UTF-8 "$1/planted-dll-loaded.txt" | grep -qiF "\\$2.dll"
}

check_control_loads_planted_dlls() {
    local folder name status ok=yes
    for name in "${controlled_names[@]}"; do
        status=0
        folder=$(make_folder "$here/unprotected_program.exe" unprotected_program.exe "$name")
        (cd "$folder" && with_planted_override run_wine 120 unprotected_program.exe) || status=$?
        if [ "$status" -ne 86 ] || [ ! -f "$folder/planted-dll-loaded.txt" ] ||
            ! trace_names "$folder" "$name"; then
            fail "the planted $name.dll was not loaded by a program that leaves the DLL" \
                "search alone (exit code $status), so its absence would prove nothing"
            ok=no
        fi
    done
    [ "$ok" = yes ]
}

# The loader's log of one Wine run: "PID:TID:trace:loaddll:... Loaded L"PATH" at ...".
installer_pid() {
    awk -F: '/:trace:loaddll:/ && index($0, "\\\\Orvandale_FileInstaller.exe\"") { print $1; exit }' "$1"
}

installer_loads() {
    grep "^$2:[0-9a-f]*:trace:loaddll:" "$1" | sed -n 's/.* Loaded L"\(.*\)" at .*/\1/p'
}

# Also reads the loader's log of the run: which DLLs came from the installer's folder, and
# whether its controls are those of comctl32 version 6, which Windows takes from the
# side-by-side store as the manifest asks.
check_installer_ignores_planted_dll() {
    local folder log pid went_through=yes from_folder
    folder=$(make_folder "$installer" Orvandale_FileInstaller.exe "${planted_names[@]}")
    log=$work/loaddll.log
    WINEDEBUG=+pid,+loaddll with_planted_override \
        run_wine 300 "$here/dllsearch_driver.exe" "$(windows_path "$folder")" 2>"$log" ||
        went_through=no
    [ "$went_through" = yes ] ||
        fail "the installer with ${planted_names[*]/%/.dll} planted beside it"
    pid=$(installer_pid "$log")
    if [ -z "$pid" ]; then
        fail "the loader's log shows no start of the installer"
        return
    fi
    from_folder=$(installer_loads "$log" "$pid" |
        grep -iF "$(windows_path "$folder" | sed 's/\\/\\\\/g')\\\\" |
        grep -vi '\\Orvandale_FileInstaller\.exe$' || true)
    [ -z "$from_folder" ] || fail "the installer loaded from its own folder: $from_folder"
    if [ "$went_through" = yes ] && ! installer_loads "$log" "$pid" | grep -qiF \
        "winsxs\\\\${side_by_side_arch}_microsoft.windows.common-controls_6595b64144ccf1df_6."; then
        fail "the installer did not load comctl32 version 6: is its manifest embedded?"
    fi
}

# The side-by-side store names its folders after the architecture of the DLLs they hold.
case $(x86_64-w64-mingw32-objdump -f "$installer" | sed -n 's/.*file format //p') in
pei-i386) side_by_side_arch=x86 ;;
*) side_by_side_arch=amd64 ;;
esac

check_static_imports

source scripts/wine-env.sh
work=$(mktemp -d)
add_exit_trap "rm -rf '$work'"
start_wine_session
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
# The folder dialog opens only while there is no Orvandale at its fixed place: a prefix of the
# project's own loses it here (scripts/run.sh puts a demo one there); a developer's own prefix
# is left as it is, and the driver says what to remove.
if is_project_prefix; then
    rm -f "$WINEPREFIX/drive_c/Program Files/Orvandale/UserDirectory.txt"
fi
if check_control_loads_planted_dlls; then
    check_installer_ignores_planted_dll
fi

if [ "$failures" -ne 0 ]; then
    echo "DLL search: $failures check(s) failed." >&2
    exit 1
fi
echo "DLL search of ${build#"$PWD"/}: static imports are KnownDLLs only;" \
    "the planted ${planted_names[*]/%/.dll} were not loaded."

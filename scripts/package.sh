#!/usr/bin/env bash
# Makes the package a publisher ships: a folder holding the 32-bit installer and its marker
# DBF_<code>.txt (the title in Shift-JIS, then CR LF; in UTF-8 after a byte order mark for the
# rare title whose Shift-JIS bytes are UTF-8 too, which the installer would read as UTF-8),
# signed when asked, and a zip of it and a Windows Installer package (MSI) of it when asked.
#
#   bash scripts/package.sh --code CODE --title TITLE --out FOLDER [--zip FILE]
#                           [--msi FILE --msi-version X.Y.Z] [signing options]
#   bash scripts/package.sh --help       prints this text
#
#   --code CODE           the learning file's code: TT, TJ, DT or ETE
#   --title TITLE         its title as the installer shows it (one line, Shift-JIS can write it)
#   --out FOLDER          the package folder to make; it must not exist, or be empty
#   --zip FILE            also a zip holding the package folder's files; it must not exist
#   --msi FILE            also a Windows Installer package of the same program and marker, for
#                         Group Policy, Intune and Configuration Manager; it must not exist
#   --msi-version X.Y.Z   the MSI's version (X and Y up to 255, Z up to 65535): a higher one
#                         replaces an installed lower one, a lower one is refused
#
# Signing (Authenticode, SHA-256, with osslsigncode), with a key in a PKCS#12 file:
#   --pkcs12 FILE         the .pfx/.p12 file holding the key and its certificates
#   --password-file FILE  the file whose first line is its password
# or with a key on a PKCS#11 token or HSM:
#   --pkcs11-module FILE  the token's PKCS#11 library
#   --key URI             the key, as a pkcs11: URI (without the PIN)
#   --cert FILE           the certificate of that key, with its chain (PEM or DER)
#   --pin-file FILE       the file whose first line is the token's PIN (else the token asks)
#   --pkcs11-engine FILE  OpenSSL's PKCS#11 engine (else the engine "pkcs11" OpenSSL has)
# and, for either:
#   --timestamp URL       an RFC 3161 time-stamp server, so the signature outlives the certificate
#   --ca FILE             certificates (PEM) to trust besides the system's when checking the
#                         signature and its time stamp
#
# The signed program, and the signed MSI, are checked with osslsigncode verify before the package
# is left behind. On any refusal or failure the command names the problem, writes nothing and
# exits with 1. The MSI is built with wixl and msibuild (Debian: apt-get install wixl msitools).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

refuse() {
    echo "package.sh: $*" >&2
    exit 1
}
unmade="no package was made"
source "$root/scripts/signing.sh"

# The usage: the comment at the top of this file.
usage() {
    sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'
}

code= title= title_given= out= zip= msi= msi_version=
while [ $# -gt 0 ]; do
    option=$1
    case $option in
    --help)
        usage
        exit 0
        ;;
    --code | --title | --out | --zip | --msi | --msi-version | --pkcs12 | --password-file | --pkcs11-module | --key | \
        --cert | --pin-file | --pkcs11-engine | --timestamp | --ca)
        [ $# -ge 2 ] || refuse "$option needs a value."
        value=$2
        shift 2
        ;;
    *) refuse "Unknown option \"$option\" (see scripts/package.sh --help)." ;;
    esac
    case $option in
    --code) code=$value ;;
    --title) title=$value title_given=yes ;;
    --out) out=$value ;;
    --zip) zip=$value ;;
    --msi) msi=$value ;;
    --msi-version) msi_version=$value ;;
    *) set_signing_option "$option" "$value" ;;
    esac
done

# marker [FILE]: refuses a title the marker cannot carry; writes the marker to FILE when given.
# The title arrives as UTF-8 bytes; positions are counted in characters from 1.
marker() {
    python3 - "$title" "$@" <<'EOF'
import os, sys

def refuse(message):
    sys.stderr.write("package.sh: " + message + "\n")
    sys.exit(1)

try:
    title = os.fsencode(sys.argv[1]).decode("utf-8")
except UnicodeDecodeError:
    refuse("The title is not UTF-8 text.")
if not title:
    refuse("The title is empty.")
for position, character in enumerate(title, 1):
    if character in "\r\n":
        refuse(f"The title holds a line break at position {position}: a title is one line.")
    if character == "\0":
        refuse(f"The title holds a NUL character at position {position}.")
    # Code page 932 as Windows reads it: a character that would come back as another is
    # no more written than one that has no code at all.
    try:
        written = character.encode("cp932").decode("cp932") == character
    except UnicodeEncodeError:
        written = False
    if not written:
        refuse(f'The title\'s character "{character}" (U+{ord(character):04X}) at position '
               f"{position} cannot be written in Shift-JIS.")

# The installer reads a line without a byte order mark as UTF-8 when its bytes are UTF-8 and
# hold a multi-byte sequence. A few titles' Shift-JIS bytes are (half-width katakana in some
# pairs, such as ﾏｽ): those go in UTF-8 after the mark, which reads back as the same title.
def reads_as_utf8(data):
    try:
        data.decode("utf-8")
    except UnicodeDecodeError:
        return False
    return any(byte >= 0x80 for byte in data)

if len(sys.argv) > 2:
    shift_jis = title.encode("cp932")
    content = b"\xef\xbb\xbf" + title.encode("utf-8") if reads_as_utf8(shift_jis) else shift_jis
    with open(sys.argv[2], "xb") as marker:
        marker.write(content + b"\r\n")
EOF
}

check_arguments() {
    case $code in
    TT | TJ | DT | ETE) ;;
    "") refuse "No --code: give the learning file's code, one of TT, TJ, DT, ETE." ;;
    *) refuse "The code \"$code\" is not one of TT, TJ, DT, ETE." ;;
    esac
    [ -n "$title_given" ] || refuse "No --title: give the learning file's title."
    marker
    [ -n "$out" ] || refuse "No --out: give the package folder to make."
    if [ -e "$out" ] || [ -L "$out" ]; then
        [ -d "$out" ] && [ ! -L "$out" ] || refuse "\"$out\" exists and is not a folder."
        [ -z "$(ls -A "$out")" ] ||
            refuse "The folder \"$out\" exists and is not empty: a package goes into a new folder."
    fi
    [ -d "$(dirname "$out")" ] || refuse "The folder \"$(dirname "$out")\" does not exist."
    [ -z "$zip" ] || check_output_file zip "$zip"
    check_msi_arguments
    check_signing_arguments
}

# check_output_file WHAT FILE: FILE is new, outside the package folder, in a folder that exists.
check_output_file() {
    [ ! -e "$2" ] && [ ! -L "$2" ] || refuse "The $1 \"$2\" exists already."
    case $(realpath -m "$2")/ in
    "$(realpath -m "$out")"/*) refuse "The $1 cannot be inside the package folder." ;;
    esac
    [ -d "$(dirname "$2")" ] || refuse "The folder \"$(dirname "$2")\" does not exist."
}

check_msi_arguments() {
    if [ -z "$msi" ]; then
        [ -z "$msi_version" ] || refuse "--msi-version goes with --msi."
        return 0
    fi
    check_output_file MSI "$msi"
    if [ -n "$zip" ] && [ "$(realpath -m "$msi")" = "$(realpath -m "$zip")" ]; then
        refuse "The MSI and the zip cannot be one file."
    fi
    # The product name, which holds the title, is one field of a tab-separated table.
    [[ $title != *$'\t'* ]] || refuse "The title holds a tab, which the MSI's product name cannot."
    [ -n "$msi_version" ] || refuse "No --msi-version: give the MSI's version, X.Y.Z."
    # Windows Installer compares the first three fields, at most 255.255.65535.
    local major minor build
    IFS=. read -r major minor build <<<"$msi_version"
    [[ $msi_version =~ ^(0|[1-9][0-9]{0,2})\.(0|[1-9][0-9]{0,2})\.(0|[1-9][0-9]{0,4})$ ]] &&
        [ "$major" -le 255 ] && [ "$minor" -le 255 ] && [ "$build" -le 65535 ] ||
        refuse "The --msi-version \"$msi_version\" is not X.Y.Z with X and Y up to 255 and Z" \
            "up to 65535."
    local tool
    for tool in wixl msibuild msiinfo; do
        command -v "$tool" >/dev/null ||
            refuse "The MSI needs $tool (Debian: apt-get install wixl msitools)."
    done
}

# The shipped program, built from this source, and the MSI's custom action when it is asked for.
build_program() {
    local targets=(Orvandale_FileInstaller)
    [ -z "$msi" ] || targets+=(OrvandaleRunInstaller)
    (cd "$root" && cmake --preset windows-x86 >/dev/null &&
        cmake --build --preset windows-x86 --target "${targets[@]}" >/dev/null) ||
        refuse "The 32-bit program did not build (cmake --build --preset windows-x86)."
}

# write_zip FOLDER ZIP: the folder's files, names and bytes as they are.
write_zip() {
    python3 - "$1" "$2" <<'EOF'
import os, sys, zipfile
folder, path = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(path, "x", zipfile.ZIP_DEFLATED) as archive:
    for name in sorted(os.listdir(folder)):
        archive.write(os.path.join(folder, name), name)
EOF
}

# guid NAME: a GUID of this learning file's own, the same in every build (a name-based UUID).
guid() {
    python3 -c 'import sys, uuid
print(str(uuid.uuid5(uuid.UUID("d766b682-6e6c-457b-8147-02bb067db69f"), sys.argv[1])).upper())' "$1"
}

# write_msi FOLDER MSI: the Windows Installer package of the program and the marker in FOLDER,
# unsigned. The UpgradeCode follows from the code alone, so that every version of one learning
# file upgrades the one before; the ProductCode from the code and the version.
write_msi() {
    local work=$staging/msi
    mkdir "$work"
    cp "$1/Orvandale_FileInstaller.exe" "$1/DBF_$code.txt" \
        "$root/build/windows-x86/OrvandaleRunInstaller.dll" "$work/"
    # wixl reads the files relative to the folder it runs in, and only warns about an
    # attribute it does not know, leaving it out: any warning (or GLib's "CRITICAL") fails the
    # build.
    (cd "$work" && wixl -a x86 -o package.msi \
        -D Code="$code" -D Version="$msi_version" \
        -D UpgradeCode="$(guid "UpgradeCode $code")" \
        -D ProductCode="$(guid "ProductCode $code $msi_version")" \
        -D ComponentCode="$(guid "Component $code")" \
        -D FolderComponentCode="$(guid "Folder component $code")" \
        -D Program=Orvandale_FileInstaller.exe -D Marker="DBF_$code.txt" \
        -D ActionDll=OrvandaleRunInstaller.dll \
        "$root/scripts/package.wxs") >"$work/wixl.log" 2>&1 ||
        refuse "wixl did not build the MSI; no package was made. wixl said: $(tail -5 "$work/wixl.log")"
    ! grep -qiE 'warning|critical' "$work/wixl.log" ||
        refuse "wixl warned; no package was made. wixl said:" \
            "$(grep -iE 'warning|critical' "$work/wixl.log" | head -5)"
    complete_msi "$work" "$work/package.msi"
    mv "$work/package.msi" "$2"
}

# complete_msi FOLDER MSI: what wixl cannot write, set with msibuild: the database's code page
# 932 and the Japanese texts in it (wixl refuses them), the template Intel;1041 (wixl keeps
# 1033), the public properties secured, the program's log removed on uninstall (wixl has no
# RemoveFile), and the property-setting actions without the 0x800 that wixl adds to them.
complete_msi() {
    local work=$1 package=$2 table
    for table in Property LaunchCondition CustomAction; do
        msiinfo export "$package" "$table" >"$work/$table.idt"
    done
    python3 - "$work" "$title" "$code" <<'EOF' || refuse "The MSI's tables could not be completed."
import os, sys
work, title, code = sys.argv[1], os.fsencode(sys.argv[2]).decode("utf-8"), sys.argv[3]

def edit(table, change):
    path = os.path.join(work, table + ".idt")
    with open(path, encoding="utf-8", newline="") as file:
        lines = file.read().split("\r\n")
    # Three header lines, then one row a line: fields separated by tabs.
    rows = [line.split("\t") for line in lines[3:] if line]
    rows = change(rows)
    with open(path, "w", encoding="utf-8", newline="") as file:
        file.write("\r\n".join(lines[:3] + ["\t".join(row) for row in rows]) + "\r\n")

def properties(rows):
    values = dict(rows)
    values["ProductName"] = f"Orvandale 学習ファイル「{title}」({code})"
    values["SecureCustomProperties"] += ";ORVANDALEDIR;ORVANDALELOG"
    return [[name, values[name]] for name, _ in rows]

def launch_conditions(rows):
    return [[condition, "この学習ファイルの新しい版がインストールされています。" if
             condition == "NOT WIX_DOWNGRADE_DETECTED" else text] for condition, text in rows]

def custom_actions(rows):
    for row in rows:
        if int(row[1]) & 0x3F == 51:
            row[1] = "51"
    return rows

edit("Property", properties)
edit("LaunchCondition", launch_conditions)
edit("CustomAction", custom_actions)
with open(os.path.join(work, "codepage.idt"), "w", newline="") as file:
    file.write("\r\n\r\n932\t_ForceCodepage\r\n")
with open(os.path.join(work, "RemoveFile.idt"), "w", newline="") as file:
    file.write("FileKey\tComponent_\tFileName\tDirProperty\tInstallMode\r\n"
               "s72\ts72\tL255\ts72\ti2\r\n"
               "RemoveFile\tFileKey\r\n"
               "ProgramLog\tInstaller\tinstall.log\tINSTALLFOLDER\t2\r\n")
EOF
    # The code page first, so that the texts imported after it are stored in code page 932.
    msibuild "$package" -i "$work/codepage.idt" -i "$work/Property.idt" \
        -i "$work/LaunchCondition.idt" -i "$work/CustomAction.idt" -i "$work/RemoveFile.idt" \
        -s "Orvandale learning file $code" "Orvandale" "Intel;1041" \
        "{$(python3 -c 'import uuid; print(str(uuid.uuid4()).upper())')}" \
        >"$work/msibuild.log" 2>&1 ||
        refuse "msibuild did not complete the MSI; no package was made. msibuild said:" \
            "$(tail -5 "$work/msibuild.log")"
}

check_arguments
build_program

# Everything is made in a folder of its own beside the package folder, and moved into place
# once it is complete: a refusal or a failure leaves nothing behind.
staging=$(mktemp -d "$(dirname "$out")/.package.XXXXXX")
trap 'rm -rf "$staging"' EXIT
package=$staging/package
mkdir "$package"
program=$root/build/windows-x86/Orvandale_FileInstaller.exe
if signing_asked; then
    sign "$program" "$package/Orvandale_FileInstaller.exe"
    verify "$package/Orvandale_FileInstaller.exe"
else
    cp "$program" "$package/Orvandale_FileInstaller.exe"
fi
marker "$package/DBF_$code.txt"
if [ -n "$zip" ]; then
    write_zip "$package" "$staging/package.zip"
fi
if [ -n "$msi" ]; then
    if signing_asked; then
        write_msi "$package" "$staging/unsigned.msi"
        # Signing is the last change to the MSI; -add-msi-dse signs its metadata too.
        sign "$staging/unsigned.msi" "$staging/package.msi" -add-msi-dse
        verify "$staging/package.msi" MSI
    else
        write_msi "$package" "$staging/package.msi"
    fi
fi

if [ -d "$out" ]; then
    rmdir "$out"
fi
mv -T "$package" "$out"
if [ -n "$zip" ]; then
    mv -T "$staging/package.zip" "$zip"
fi
if [ -n "$msi" ]; then
    mv -T "$staging/package.msi" "$msi"
fi
echo "Package: $out$([ -z "$zip" ] || echo ", zip: $zip")$([ -z "$msi" ] || echo ", MSI: $msi")$(
    signing_asked && echo ", signed")"

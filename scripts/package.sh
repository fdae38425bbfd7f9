#!/usr/bin/env bash
# Makes the package a publisher ships, on Debian: runs the package command Orvandale_Package.exe
# under Wine, which makes the folder holding the 32-bit installer and its marker DBF_<code>.txt
# (the title in Shift-JIS, then CR LF; in UTF-8 after a byte order mark for the rare title
# whose Shift-JIS bytes are UTF-8 too, which the installer would read as UTF-8), a zip of it and
# a Windows Installer package (MSI) of it when asked; this script signs them with osslsigncode
# when asked, through the command's --sign-command.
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
# exits with 1. It builds the package command (the windows-x86 preset) and runs it in the Wine
# prefix build/wine-prefix (ORVANDALE_WINEPREFIX names another), in Japanese under a Japanese
# locale and in English otherwise.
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

# The title arrives as bytes, which Wine passes to the package command as UTF-8.
check_title_text() {
    printf '%s' "$title" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1 ||
        refuse "The title is not UTF-8 text."
}

check_arguments() {
    [ -z "$title_given" ] || check_title_text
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
    [ -z "$msi" ] || check_output_file MSI "$msi"
}

# The package command and the 32-bit installer beside it, built from this source.
build_program() {
    (cd "$root" && cmake --preset windows-x86 >/dev/null &&
        cmake --build --preset windows-x86 --target Orvandale_Package linux_command >/dev/null) ||
        refuse "The 32-bit program did not build (cmake --build --preset windows-x86)."
}

# The script that signs one file for the package command, run through linux_command.exe: the
# file's Windows path (Z:\...) in $1. It signs a copy with scripts/signing.sh, checks it, and
# only then puts it in the file's place; it says why it refused in $work/refusal, and ends by
# writing its exit code to $work/status (see package/LinuxCommand.cpp). Wine passes a Linux
# program its environment in Windows' form, so the script sets this shell's again.
write_sign_script() {
    local name
    {
        echo '#!/usr/bin/env bash'
        export -p
        printf 'source %q\n' "$root/scripts/signing.sh"
        # The signing options, as package.sh was given them.
        for name in pkcs12 password_file pkcs11_module key cert pin_file pkcs11_engine timestamp ca; do
            printf '%s=%q\n' "$name" "${!name}"
        done
        printf 'work=%q staging=%q unmade=%q\n' "$work" "$work" "$unmade"
        cat <<'EOF'
file=${1#[Zz]:}
file=${file//\\//}
what=program extra=()
case ${file,,} in *.msi) what=MSI extra=(-add-msi-dse) ;; esac
# refuse MESSAGE: the package command is to stop, and package.sh to say MESSAGE.
refuse() {
    printf '%s\n' "$*" >"$work/refusal"
    rm -f "$work/signed"
    echo 1 >"$work/status.new" && mv "$work/status.new" "$work/status"
    exit 1
}
rm -f "$work/signed" "$work/refusal"
# Signing is the last change to the MSI; -add-msi-dse signs its metadata too.
sign "$file" "$work/signed" "${extra[@]}"
verify "$work/signed" "$what"
cat "$work/signed" >"$file" && rm -f "$work/signed" || refuse "The signed $what could not be written."
echo 0 >"$work/status.new" && mv "$work/status.new" "$work/status"
EOF
    } >"$work/sign.sh"
}

# The package command's language follows the locale's: Japanese, or else English (Wine needs
# glibc to have the locale, see scripts/setup.sh).
wine_locale() {
    case ${LC_ALL:-${LANG:-}} in
    ja_JP*) echo ja_JP.UTF-8 ;;
    *) echo en_US.UTF-8 ;;
    esac
}

# The package command's arguments: the paths in their Windows names under drive Z:.
package_arguments() {
    arguments=()
    [ -z "$code" ] || arguments+=(--code "$code")
    [ -z "$title_given" ] || arguments+=(--title "$title")
    [ -z "$out" ] || arguments+=(--out "$(windows_path "$(realpath -m "$out")")")
    [ -z "$zip" ] || arguments+=(--zip "$(windows_path "$(realpath -m "$zip")")")
    [ -z "$msi" ] || arguments+=(--msi "$(windows_path "$(realpath -m "$msi")")")
    [ -z "$msi_version" ] || arguments+=(--msi-version "$msi_version")
    if signing_asked; then
        write_sign_script
        arguments+=(--sign-command "\"$(windows_path "$build/package/linux_command.exe")\" \"$(
            windows_path "$work/status")\" Z:\\bin\\bash \"$work/sign.sh\" \$f")
    fi
}

check_arguments
build_program
source "$root/scripts/wine-env.sh"
prepare_wine_prefix >&2
build=$root/build/windows-x86
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
package_arguments
status=0
LANG=$(wine_locale) LC_ALL=$(wine_locale) timeout 3600 wine "$build/package/Orvandale_Package.exe" \
    "${arguments[@]}" >"$work/said" 2>"$work/errors" || status=$?
if [ "$status" -ne 0 ]; then
    # A refusal of the signing says why in osslsigncode's words; any other, in the command's.
    if [ -s "$work/refusal" ]; then
        refuse "$(cat "$work/refusal")"
    fi
    grep -v 'FS volume label and serial are not available' "$work/errors" | tr -d '\r' >&2
    exit 1
fi
echo "Package: $out$([ -z "$zip" ] || echo ", zip: $zip")$([ -z "$msi" ] || echo ", MSI: $msi")$(
    signing_asked && echo ", signed")"

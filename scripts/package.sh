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

# The usage: the comment at the top of this file.
usage() {
    sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'
}

code= title= title_given= out= zip= msi= msi_version= pkcs12= password_file= pkcs11_module= key= cert= pin_file=
pkcs11_engine= timestamp= ca=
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
    --pkcs12) pkcs12=$value ;;
    --password-file) password_file=$value ;;
    --pkcs11-module) pkcs11_module=$value ;;
    --key) key=$value ;;
    --cert) cert=$value ;;
    --pin-file) pin_file=$value ;;
    --pkcs11-engine) pkcs11_engine=$value ;;
    --timestamp) timestamp=$value ;;
    --ca) ca=$value ;;
    esac
done

# The title arrives as bytes, which Wine passes to the package command as UTF-8.
check_title_text() {
    printf '%s' "$title" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1 ||
        refuse "The title is not UTF-8 text."
}

# A file given to an option must be there to be read.
check_readable() {
    [ -r "$2" ] && [ ! -d "$2" ] || refuse "The file given to $1, \"$2\", cannot be read."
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

check_signing_arguments() {
    if [ -n "$pkcs12" ] && [ -n "$pkcs11_module$key$cert" ]; then
        refuse "Sign either with --pkcs12 or with --pkcs11-module, --key and --cert, not both."
    fi
    if [ -n "$pkcs12" ]; then
        check_readable --pkcs12 "$pkcs12"
        [ -z "$password_file" ] || check_readable --password-file "$password_file"
        [ -z "$pin_file$pkcs11_engine" ] ||
            refuse "--pin-file and --pkcs11-engine go with --pkcs11-module, not --pkcs12."
    elif [ -n "$pkcs11_module$key$cert$pin_file$pkcs11_engine" ]; then
        [ -n "$pkcs11_module" ] && [ -n "$key" ] && [ -n "$cert" ] ||
            refuse "Signing with a token needs --pkcs11-module, --key and --cert together."
        [ -z "$password_file" ] || refuse "--password-file goes with --pkcs12; a token's PIN" \
            "goes in --pin-file."
        check_readable --pkcs11-module "$pkcs11_module"
        check_readable --cert "$cert"
        [ -z "$pin_file" ] || check_readable --pin-file "$pin_file"
        [ -z "$pkcs11_engine" ] || check_readable --pkcs11-engine "$pkcs11_engine"
        case $key in
        pkcs11:*) ;;
        *) refuse "The --key \"$key\" is not a pkcs11: URI." ;;
        esac
        case ${key,,} in
        *pin-value=* | *pin-source=*)
            refuse "The --key URI holds the PIN; give the PIN in a file with --pin-file." ;;
        esac
    else
        [ -z "$password_file" ] || refuse "--password-file goes with --pkcs12."
        [ -z "$timestamp$ca" ] || refuse "--timestamp and --ca go with signing options."
        return 0
    fi
    case $timestamp in
    "" | http://* | https://*) ;;
    *) refuse "The --timestamp \"$timestamp\" is not an http:// or https:// URL." ;;
    esac
    [ -z "$ca" ] || check_readable --ca "$ca"
    command -v osslsigncode >/dev/null ||
        refuse "Signing needs osslsigncode (Debian: apt-get install osslsigncode)."
}

signing_asked() {
    [ -n "$pkcs12$pkcs11_module" ]
}

# The package command and the 32-bit installer beside it, built from this source.
build_program() {
    (cd "$root" && cmake --preset windows-x86 >/dev/null &&
        cmake --build --preset windows-x86 --target Orvandale_Package linux_command >/dev/null) ||
        refuse "The 32-bit program did not build (cmake --build --preset windows-x86)."
}

# The script that signs one file for the package command, run through linux_command.exe: the
# file's Windows path (Z:\...) in $1. It signs a copy, checks it, and only then puts it in the
# file's place; it says why it refused in $work/refusal, and ends by writing its exit code to
# $work/status (see package/LinuxCommand.cpp). Wine passes a Linux program its environment in
# Windows' form, so the script sets this shell's again.
write_sign_script() {
    local command=(osslsigncode sign -h sha256 -n "Orvandale learning-file installer")
    if [ -n "$pkcs12" ]; then
        command+=(-pkcs12 "$pkcs12")
        [ -z "$password_file" ] || command+=(-readpass "$password_file")
    else
        # Without a path, OpenSSL loads its engine "pkcs11" from its own engines folder.
        [ -z "$pkcs11_engine" ] || command+=(-pkcs11engine "$pkcs11_engine")
        command+=(-pkcs11module "$pkcs11_module" -key "$key" -certs "$cert")
        [ -z "$pin_file" ] || command+=(-readpass "$pin_file")
    fi
    [ -z "$timestamp" ] || command+=(-ts "$timestamp")
    local trusted=$work/trusted.pem
    : >"$trusted"
    [ -z "$ca" ] || cat "$ca" >>"$trusted"
    [ ! -f /etc/ssl/certs/ca-certificates.crt ] || cat /etc/ssl/certs/ca-certificates.crt >>"$trusted"
    {
        echo '#!/usr/bin/env bash'
        export -p
        printf 'work=%q timestamp=%q\n' "$work" "$timestamp"
        printf 'sign_command=(%s)\n' "$(printf '%q ' "${command[@]}")"
        cat <<'EOF'
file=${1#[Zz]:}
file=${file//\\//}
what=program extra=()
case ${file,,} in *.msi) what=MSI extra=(-add-msi-dse) ;; esac
# refused MESSAGE: the package command is to stop, and package.sh to say MESSAGE.
refused() {
    printf '%s\n' "$1" >"$work/refusal"
    rm -f "$work/signed"
    echo 1 >"$work/status.new" && mv "$work/status.new" "$work/status"
    exit 1
}
rm -f "$work/signed" "$work/refusal"
# Signing is the last change to the MSI; -add-msi-dse signs its metadata too.
"${sign_command[@]}" "${extra[@]}" -in "$file" -out "$work/signed" >"$work/sign.log" 2>&1 ||
    refused "Signing failed; no package was made. osslsigncode said: $(tail -5 "$work/sign.log")"
osslsigncode verify -in "$work/signed" -CAfile "$work/trusted.pem" \
    -TSA-CAfile "$work/trusted.pem" >"$work/verify.log" 2>&1 ||
    refused "The signed $what does not verify; no package was made. osslsigncode said: $(
        grep -iE 'error|fail|unable|invalid' "$work/verify.log" | head -5)"
if [ -n "$timestamp" ] && grep -q "Timestamp is not available" "$work/verify.log"; then
    refused "The signed $what carries no time stamp; no package was made."
fi
cat "$work/signed" >"$file" && rm -f "$work/signed" || refused "The signed $what could not be written."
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

#!/usr/bin/env bash
# Makes the package a publisher ships: a folder holding the 32-bit installer and its marker
# DBF_<code>.txt (the title in Shift-JIS, then CR LF), signed when asked, and a zip of it when
# asked.
#
#   bash scripts/package.sh --code CODE --title TITLE --out FOLDER [--zip FILE]
#                           [signing options]
#
#   --code CODE           the learning file's code: TT, TJ, DT or ETE
#   --title TITLE         its title as the installer shows it (one line, Shift-JIS can write it)
#   --out FOLDER          the package folder to make; it must not exist, or be empty
#   --zip FILE            also a zip holding the package folder's files; it must not exist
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
# The signed program is checked with osslsigncode verify before the package is left behind.
# On any refusal or failure the command names the problem, writes nothing and exits with 1.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

refuse() {
    echo "package.sh: $*" >&2
    exit 1
}

code= title= title_given= out= zip= pkcs12= password_file= pkcs11_module= key= cert= pin_file=
pkcs11_engine= timestamp= ca=
while [ $# -gt 0 ]; do
    option=$1
    case $option in
    --code | --title | --out | --zip | --pkcs12 | --password-file | --pkcs11-module | --key | \
        --cert | --pin-file | --pkcs11-engine | --timestamp | --ca)
        [ $# -ge 2 ] || refuse "$option needs a value."
        value=$2
        shift 2
        ;;
    *) refuse "Unknown option \"$option\" (see the top of scripts/package.sh)." ;;
    esac
    case $option in
    --code) code=$value ;;
    --title) title=$value title_given=yes ;;
    --out) out=$value ;;
    --zip) zip=$value ;;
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
if len(sys.argv) > 2:
    with open(sys.argv[2], "xb") as marker:
        marker.write(title.encode("cp932") + b"\r\n")
EOF
}

# A file given to an option must be there to be read.
check_readable() {
    [ -r "$2" ] && [ ! -d "$2" ] || refuse "The file given to $1, \"$2\", cannot be read."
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
    if [ -n "$zip" ]; then
        [ ! -e "$zip" ] && [ ! -L "$zip" ] || refuse "The zip \"$zip\" exists already."
        case $(realpath -m "$zip")/ in
        "$(realpath -m "$out")"/*) refuse "The zip cannot be inside the package folder." ;;
        esac
        [ -d "$(dirname "$zip")" ] || refuse "The folder \"$(dirname "$zip")\" does not exist."
    fi
    check_signing_arguments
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

# The shipped program, built from this source.
build_program() {
    (cd "$root" && cmake --preset windows-x86 >/dev/null &&
        cmake --build --preset windows-x86 --target Orvandale_FileInstaller >/dev/null) ||
        refuse "The 32-bit program did not build (cmake --build --preset windows-x86)."
}

# sign UNSIGNED SIGNED: Authenticode, SHA-256, with the key the options name.
sign() {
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
    command+=(-in "$1" -out "$2")
    "${command[@]}" >"$staging/sign.log" 2>&1 ||
        refuse "Signing failed; no package was made. osslsigncode said: $(tail -5 "$staging/sign.log")"
}

# verify SIGNED: the signature and its time stamp check out against the trusted certificates.
verify() {
    local trusted=$staging/trusted.pem
    : >"$trusted"
    [ -z "$ca" ] || cat "$ca" >>"$trusted"
    [ ! -f /etc/ssl/certs/ca-certificates.crt ] || cat /etc/ssl/certs/ca-certificates.crt >>"$trusted"
    osslsigncode verify -in "$1" -CAfile "$trusted" -TSA-CAfile "$trusted" >"$staging/verify.log" 2>&1 ||
        refuse "The signed program does not verify; no package was made. osslsigncode said:" \
            "$(grep -iE 'error|fail|unable|invalid' "$staging/verify.log" | head -5)"
    if [ -n "$timestamp" ] && grep -q "Timestamp is not available" "$staging/verify.log"; then
        refuse "The signed program carries no time stamp; no package was made."
    fi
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

if [ -d "$out" ]; then
    rmdir "$out"
fi
mv -T "$package" "$out"
if [ -n "$zip" ]; then
    mv -T "$staging/package.zip" "$zip"
fi
echo "Package: $out$([ -z "$zip" ] || echo ", zip: $zip")$(signing_asked && echo ", signed")"

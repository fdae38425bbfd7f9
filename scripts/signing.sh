# Authenticode signing, SHA-256, with osslsigncode, and the check of each signature, for the
# scripts that sign what they make (package.sh, release.sh). Sourced by them; they give:
#   refuse MESSAGE      a function that names the problem and exits with 1
#   $staging            a folder of theirs for osslsigncode's output, removed at the end
#   $unmade             what a failure leaves undone, for the messages ("no package was made")
#   $signing_description  the description the signature carries, which Windows shows when it
#                       asks whether to run the program (the installer's unless set)
# and take the signing options with set_signing_option:
#   --pkcs12 FILE --password-file FILE, or --pkcs11-module FILE --key URI --cert FILE
#   [--pin-file FILE] [--pkcs11-engine FILE]; for either, --timestamp URL and --ca FILE.

pkcs12= password_file= pkcs11_module= key= cert= pin_file= pkcs11_engine= timestamp= ca=

# set_signing_option OPTION VALUE: keeps the value of a signing option; fails for any other.
set_signing_option() {
    case $1 in
    --pkcs12) pkcs12=$2 ;;
    --password-file) password_file=$2 ;;
    --pkcs11-module) pkcs11_module=$2 ;;
    --key) key=$2 ;;
    --cert) cert=$2 ;;
    --pin-file) pin_file=$2 ;;
    --pkcs11-engine) pkcs11_engine=$2 ;;
    --timestamp) timestamp=$2 ;;
    --ca) ca=$2 ;;
    *) return 1 ;;
    esac
}

# A file given to an option must be there to be read.
check_readable() {
    [ -r "$2" ] && [ ! -d "$2" ] || refuse "The file given to $1, \"$2\", cannot be read."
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

# sign UNSIGNED SIGNED [OPTION...]: Authenticode, SHA-256, with the key the options name.
sign() {
    local description=${signing_description:-Orvandale learning-file installer}
    local command=(osslsigncode sign -h sha256 -n "$description" "${@:3}")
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
        refuse "Signing failed; $unmade. osslsigncode said: $(tail -5 "$staging/sign.log")"
}

# verify SIGNED [WHAT]: the signature and its time stamp check out against the trusted
# certificates. WHAT names the file in the messages ("program" unless given).
verify() {
    local what=${2:-program}
    local trusted=$staging/trusted.pem
    : >"$trusted"
    [ -z "$ca" ] || cat "$ca" >>"$trusted"
    [ ! -f /etc/ssl/certs/ca-certificates.crt ] || cat /etc/ssl/certs/ca-certificates.crt >>"$trusted"
    osslsigncode verify -in "$1" -CAfile "$trusted" -TSA-CAfile "$trusted" >"$staging/verify.log" 2>&1 ||
        refuse "The signed $what does not verify; $unmade. osslsigncode said:" \
            "$(grep -iE 'error|fail|unable|invalid' "$staging/verify.log" | head -5)"
    if [ -n "$timestamp" ] && grep -q "Timestamp is not available" "$staging/verify.log"; then
        refuse "The signed $what carries no time stamp; $unmade."
    fi
}

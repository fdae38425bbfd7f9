# shellcheck shell=bash
# What the tests that sign share (tests/package/run.sh, tests/release/zip.sh): the test's own
# certificate authority and certificates, a local time-stamp authority, and the check of a
# signature. Sourced by them, after scripts/wine-env.sh and once they have made $work and fail.

# A certificate authority of the test's own, the publisher's certificate it issued in a
# PKCS#12 file with a password, and a time-stamp authority's certificate.
password='Test password: 7 words & more'
make_certificates() {
    local ca=$work/ca
    mkdir -p "$ca"
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Orvandale Test CA" \
        -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign" \
        -keyout "$ca/ca-key.pem" -out "$ca/ca.pem" 2>/dev/null
    issue "/CN=Orvandale Test Publisher" codeSigning "$ca/publisher-key.pem" "$ca/publisher.pem"
    printf '%s\n' "$password" >"$ca/password.txt"
    openssl pkcs12 -export -inkey "$ca/publisher-key.pem" -in "$ca/publisher.pem" \
        -certfile "$ca/ca.pem" -passout "file:$ca/password.txt" -out "$ca/publisher.p12"
    issue "/CN=Orvandale Test Timestamps" critical,timeStamping "$ca/tsa-key.pem" "$ca/tsa.pem"
}

# issue SUBJECT USAGE KEY CERTIFICATE [PUBLIC_KEY]: a certificate from the test's authority for
# a new key (written to KEY), or for PUBLIC_KEY when given.
issue() {
    local ca=$work/ca extensions
    extensions=$(mktemp)
    printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=%s\n' \
        "$2" >"$extensions"
    if [ $# -ge 5 ]; then
        openssl x509 -new -force_pubkey "$5" -subj "$1" -CA "$ca/ca.pem" -CAkey "$ca/ca-key.pem" \
            -days 2 -extfile "$extensions" -out "$4"
    else
        openssl req -newkey rsa:2048 -nodes -subj "$1" -keyout "$3" 2>/dev/null |
            openssl x509 -req -CA "$ca/ca.pem" -CAkey "$ca/ca-key.pem" -days 2 \
                -extfile "$extensions" -out "$4" 2>/dev/null
    fi
    rm -f "$extensions"
}

start_timestamp_server() {
    local ca=$work/ca
    cat >"$work/tsa.cnf" <<EOF
[ tsa ]
default_tsa = test_tsa
[ test_tsa ]
serial = $work/tsa-serial
signer_cert = $ca/tsa.pem
signer_key = $ca/tsa-key.pem
signer_digest = sha256
default_policy = 1.3.6.1.4.1.55555.1
digests = sha256, sha384, sha512, sha1
accuracy = secs:1
ess_cert_id_alg = sha256
EOF
    echo 01 >"$work/tsa-serial"
    python3 tests/package/timestamp_server.py "$work/tsa.cnf" >"$work/tsa.port" &
    tsa_pid=$!
    add_exit_trap 'kill "$tsa_pid" 2>/dev/null || true'
    wait_for_output "$work/tsa.port" "$tsa_pid" || {
        echo "The time-stamp server did not start." >&2
        exit 1
    }
    timestamp_url=http://127.0.0.1:$(head -1 "$work/tsa.port")/
}

# check_signature PROGRAM SIGNER: signed with SHA-256 by SIGNER, time-stamped by the test's
# authority, and osslsigncode verify agrees.
check_signature() {
    local report
    if ! report=$(osslsigncode verify -in "$1" -CAfile "$work/ca/ca.pem" \
        -TSA-CAfile "$work/ca/ca.pem" 2>&1); then
        fail "osslsigncode verify refuses $1: $(grep -iE 'error|fail' <<<"$report" | head -3)"
        return
    fi
    grep -q "Subject: /CN=$2" <<<"$report" || fail "$1 is not signed by $2"
    grep -Eq "Message digest algorithm +: SHA256" <<<"$report" || fail "$1 is not signed with SHA-256"
    grep -q "Timestamp Server Signature verification: ok" <<<"$report" ||
        fail "$1 carries no verified time stamp"
}

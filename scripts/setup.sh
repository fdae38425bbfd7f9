#!/usr/bin/env bash
# Installs what building and testing the installer needs on Debian, where it is missing:
# the compilers for x64 and 32-bit x86 and zlib for them (the package command's zip), clang
# with libFuzzer, CMake, GoogleTest, Wine with its 32-bit part, Xvfb, Japanese fonts and the two
# locales that Wine's file names depend on; for packaging and signing, and their tests,
# osslsigncode, OpenSSL with its PKCS#11 engine, a SoftHSM2 token and pkcs11-tool, msitools
# and Python; pandoc for the guides in the release; as test data, a Japanese dictionary
# (mecab-ipadic) whose words the native tests save and read back. Safe to run again; it changes
# nothing, and says nothing, when all is there.
#
# It says in one line what it installs; what apt-get, dpkg and locale-gen print goes to
# build/setup.log, whose end is shown when a step fails.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    cmake ninja-build g++ clang-format libgtest-dev googletest clang libclang-rt-14-dev
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
    wine wine64 wine32:i386 xvfb xauth x11-apps x11-utils imagemagick fonts-ipafont-gothic
    locales
    libz-mingw-w64-dev
    osslsigncode openssl softhsm2 opensc libengine-pkcs11-openssl python3 msitools pandoc
    mecab-ipadic
)
log=build/setup.log

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

# Runs a command with its output added to the log. When it fails, says which step failed,
# where the whole log is, and shows its last lines; then ends the set-up.
logged() {
    local status=0 command="$*"
    command=${command#as_root }
    command=${command#env DEBIAN_FRONTEND=noninteractive }
    echo "\$ $command" >>"$log"
    "$@" >>"$log" 2>&1 </dev/null || status=$?
    if [ "$status" -ne 0 ]; then
        {
            echo "Set-up failed: $command ended with status $status."
            echo "The package tools' output is in $log; its last lines:"
            tail -n 20 "$log" | sed 's/^/    /'
        } >&2
        exit "$status"
    fi
}

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

# Wine names Unix files in the locale's character set; without these locales, Japanese
# file names arrive mangled.
missing_locales=()
for wanted in en_US ja_JP; do
    if ! locale -a 2>/dev/null | grep -qix "$wanted.utf-\?8"; then
        missing_locales+=("$wanted.UTF-8")
    fi
done

if [ ${#missing[@]} -eq 0 ] && [ ${#missing_locales[@]} -eq 0 ]; then
    exit 0
fi
mkdir -p build
: >"$log"
# The one line said: what is installed and about how long it takes (on a fresh Debian 12 the
# whole set takes about two minutes; a few packages or the locales, under one).
what=
if [ ${#missing[@]} -gt 0 ]; then
    what="${missing[*]}"
    [ ${#missing_locales[@]} -gt 0 ] && what+=" and"
fi
[ ${#missing_locales[@]} -gt 0 ] && what+=" the locales ${missing_locales[*]}"
takes="under a minute"
[ ${#missing[@]} -gt 10 ] && takes="about two minutes"
echo "Setting up, $takes: installing ${what# }; the package tools' output goes to $log"

if [ ${#missing[@]} -gt 0 ]; then
    # Wine's 32-bit part, which runs the 32-bit program, comes from Debian's i386 packages.
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        logged as_root dpkg --add-architecture i386
    fi
    logged as_root apt-get update
    logged as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -o Dpkg::Use-Pty=0 \
        "${missing[@]}"
fi

for wanted in "${missing_locales[@]}"; do
    name=${wanted%.UTF-8}
    logged as_root sed -i -E "s/^# *($name\.UTF-8 UTF-8)/\1/" /etc/locale.gen
    if ! grep -q "^$name.UTF-8 UTF-8" /etc/locale.gen; then
        logged as_root sh -c "echo '$name.UTF-8 UTF-8' >>/etc/locale.gen"
    fi
done
if [ ${#missing_locales[@]} -gt 0 ]; then
    logged as_root locale-gen
fi

#!/usr/bin/env bash
# Installs what building and testing the installer needs on Debian, where it is missing:
# the compilers for x64 and 32-bit x86, clang with libFuzzer, CMake, GoogleTest, Wine with its
# 32-bit part, Xvfb, Japanese fonts and the two locales that Wine's file names depend on; for
# packaging and signing, and their tests, osslsigncode, OpenSSL with its PKCS#11 engine, a
# SoftHSM2 token and pkcs11-tool, and Python. Safe to run again; it changes nothing when all is
# there.
set -euo pipefail

packages=(
    cmake ninja-build g++ clang-format libgtest-dev googletest clang libclang-rt-14-dev
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
    wine wine64 wine32:i386 xvfb xauth x11-apps x11-utils imagemagick fonts-ipafont-gothic
    locales
    osslsigncode openssl softhsm2 opensc libengine-pkcs11-openssl python3 wixl msitools
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    # Wine's 32-bit part, which runs the 32-bit program, comes from Debian's i386 packages.
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        as_root dpkg --add-architecture i386
    fi
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

# Wine names Unix files in the locale's character set; without these locales, Japanese
# file names arrive mangled.
for wanted in en_US ja_JP; do
    if ! locale -a 2>/dev/null | grep -qix "$wanted.utf-\?8"; then
        as_root sed -i -E "s/^# *($wanted\.UTF-8 UTF-8)/\1/" /etc/locale.gen
        grep -q "^$wanted.UTF-8 UTF-8" /etc/locale.gen ||
            echo "$wanted.UTF-8 UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
        regenerate=yes
    fi
done
if [ "${regenerate:-}" = yes ]; then
    as_root locale-gen >/dev/null
fi

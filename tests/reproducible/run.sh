#!/usr/bin/env bash
# Reproducible builds: the program and the package command are built twice from the same
# sources, copied into two folders of different names and built into build folders of different
# names, one build after the other, for x64 and for 32-bit x86. Both builds must give
# byte-identical programs and debug files; with 32-bit x86, scripts/release.sh run in each copy
# must give the same release zip too. Exits non-zero when any pair differs.
#
#   bash tests/reproducible/run.sh [PRESET...]    the presets to check (windows windows-x86)
set -euo pipefail
cd "$(dirname "$0")/../.."
source=$PWD
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(windows windows-x86)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# copy_sources FOLDER: the working tree's files, without its builds.
copy_sources() {
    mkdir -p "$1"
    tar -C "$source" --exclude=./build --exclude=./.git -cf - . | tar -C "$1" -xf -
}

# build_program SOURCE BUILD PRESET: configures and builds the program and the package command
# (which holds the MSI's custom action) alone.
build_program() {
    cmake -S "$1" -B "$2" --preset "$3" >/dev/null
    cmake --build "$2" --target Orvandale_FileInstaller Orvandale_Package >/dev/null
}

# same_file WHAT FIRST SECOND: says whether the two are the same bytes; counts them if not.
same_file() {
    if cmp -s "$2" "$3"; then
        echo "$1 is the same in both builds ($(stat -c %s "$2") bytes)"
    else
        echo "FAILED: $1 differs between the two builds" >&2
        cmp "$2" "$3" | head -1 >&2 || true
        failures=$((failures + 1))
    fi
}

copy_sources "$work/first/orvandale"
copy_sources "$work/second-checkout/installer-source"
failures=0
for preset in "${presets[@]}"; do
    first=$work/first/orvandale/out-$preset
    second=$work/second-checkout/elsewhere/$preset-build
    build_program "$work/first/orvandale" "$first" "$preset"
    build_program "$work/second-checkout/installer-source" "$second" "$preset"
    for file in Orvandale_FileInstaller.exe Orvandale_FileInstaller.exe.debug \
        package/Orvandale_Package.exe; do
        same_file "$preset: $file" "$first/$file" "$second/$file"
    done
    if [ "$preset" = windows-x86 ]; then
        for copy in first/orvandale second-checkout/installer-source; do
            bash "$work/$copy/scripts/release.sh" --zip "$work/$copy/release.zip" >/dev/null
        done
        same_file "The release zip" "$work/first/orvandale/release.zip" \
            "$work/second-checkout/installer-source/release.zip"
    fi
done
if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "Reproducible: both builds gave the same programs$(
    [[ " ${presets[*]} " != *" windows-x86 "* ]] || echo " and the same release zip")."

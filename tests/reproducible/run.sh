#!/usr/bin/env bash
# Reproducible builds: the program and the package command are built twice from the same
# sources, copied into two folders of different names and built into build folders of different
# names, one build after the other, for x64 and for 32-bit x86. Both builds must give
# byte-identical programs and debug files. Exits non-zero when any pair differs.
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
        if cmp -s "$first/$file" "$second/$file"; then
            echo "$preset: $file is the same in both builds ($(stat -c %s "$first/$file") bytes)"
        else
            echo "FAILED: $preset: $file differs between the two builds" >&2
            cmp "$first/$file" "$second/$file" | head -1 >&2 || true
            failures=$((failures + 1))
        fi
    done
done
if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "Reproducible: both builds gave the same programs."

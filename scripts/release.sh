#!/usr/bin/env bash
# Makes the release a publisher downloads: build/release/Orvandale_FileInstaller-VERSION.zip
# (VERSION: the project's, in CMakeLists.txt), holding the 32-bit installer as it is shipped,
# the 32-bit package command Orvandale_Package.exe, and the guides for publishers and
# administrators, in Japanese and in English, as pages a browser opens (docs/*.html,
# docs/ja/*.html, with the images they show). Unsigned, the same commit gives the same zip, byte
# for byte: its files in the order of their names, each with one fixed time and the same
# attributes (a signature carries the time it was made).
#
#   bash scripts/release.sh [--zip FILE] [signing options]
#   bash scripts/release.sh --help       prints this text
#
#   --zip FILE            the zip to make in place of build/release/Orvandale_FileInstaller-
#                         VERSION.zip; an older one of that name is replaced
#
# The signing options are package.sh's (bash scripts/package.sh --help): --pkcs12 FILE with
# --password-file FILE, or --pkcs11-module FILE, --key URI and --cert FILE with --pin-file FILE
# and --pkcs11-engine FILE; for either, --timestamp URL and --ca FILE. With them both programs
# are signed, and their signatures checked with osslsigncode verify, before they go into the
# zip. The guides are made with pandoc (Debian: apt-get install pandoc). On any refusal or
# failure the command names the problem, leaves any older zip as it was and exits with 1.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

refuse() {
    echo "release.sh: $*" >&2
    exit 1
}
unmade="no release was made"
source "$root/scripts/signing.sh"

usage() {
    sed -n '2,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'
}

version=$(sed -n 's/^project(.* VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || refuse "CMakeLists.txt names no project VERSION."
zip=
while [ $# -gt 0 ]; do
    option=$1
    case $option in
    --help)
        usage
        exit 0
        ;;
    --zip | --pkcs12 | --password-file | --pkcs11-module | --key | --cert | --pin-file | \
        --pkcs11-engine | --timestamp | --ca)
        [ $# -ge 2 ] || refuse "$option needs a value."
        value=$2
        shift 2
        ;;
    *) refuse "Unknown option \"$option\" (see scripts/release.sh --help)." ;;
    esac
    case $option in
    --zip) zip=$value ;;
    *) set_signing_option "$option" "$value" ;;
    esac
done

# The programs in the zip: the file each is built to, and the description its signature carries.
build=$root/build/windows-x86
programs=(Orvandale_FileInstaller.exe Orvandale_Package.exe)
declare -A built=(
    [Orvandale_FileInstaller.exe]=$build/Orvandale_FileInstaller.exe
    [Orvandale_Package.exe]=$build/package/Orvandale_Package.exe
)
declare -A descriptions=(
    [Orvandale_FileInstaller.exe]="Orvandale learning-file installer"
    [Orvandale_Package.exe]="Orvandale learning-file package command"
)
# The guides in the zip, each with its twin: docs/NAME.md becomes docs/NAME.html.
guides=(docs/ja/publishers.md docs/publishers.md docs/ja/administrators.md docs/administrators.md)

check_arguments() {
    if [ -z "$zip" ]; then
        zip=$root/build/release/Orvandale_FileInstaller-$version.zip
        mkdir -p "$(dirname "$zip")"
    fi
    [ -d "$(dirname "$zip")" ] || refuse "The folder \"$(dirname "$zip")\" does not exist."
    [ ! -d "$zip" ] || refuse "\"$zip\" is a folder."
    check_signing_arguments
    command -v pandoc >/dev/null || refuse "The guides need pandoc (Debian: apt-get install pandoc)."
}

build_programs() {
    (cd "$root" && cmake --preset windows-x86 >/dev/null &&
        cmake --build --preset windows-x86 --target Orvandale_FileInstaller Orvandale_Package \
            >"$staging/build.log" 2>&1) ||
        refuse "The 32-bit programs did not build (cmake --build --preset windows-x86):" \
            "$(tail -5 "$staging/build.log")"
}

# add_programs FOLDER: the programs, signed and checked when signing is asked for.
add_programs() {
    local name
    for name in "${programs[@]}"; do
        if signing_asked; then
            signing_description=${descriptions[$name]}
            sign "${built[$name]}" "$1/$name"
            verify "$1/$name"
        else
            cp "${built[$name]}" "$1/$name"
        fi
    done
}

# add_guide GUIDE FOLDER: the guide as a page of its own, UTF-8, its stylesheet inside it, its
# links to the other guides made links to their pages, and the images it shows beside it.
add_guide() {
    local guide=$1 page=$2/${1%.md}.html language=en title image file
    [[ $guide != docs/ja/* ]] || language=ja
    title=$(sed -n '1s/^# //p' "$root/$guide")
    mkdir -p "$(dirname "$page")"
    pandoc --from gfm --to html5 --template "$root/scripts/release/guide.html" \
        --lua-filter "$root/scripts/release/links.lua" --no-highlight --wrap=none \
        --variable lang="$language" --metadata pagetitle="$title" \
        --output "$page" "$root/$guide" 2>"$staging/pandoc.log" ||
        refuse "pandoc did not make $guide into a page: $(tail -5 "$staging/pandoc.log")"
    # An image a guide shows goes into the zip at the same place beside it, within docs/.
    for image in $(grep -o '<img src="[^"]*"' "$page" | sed 's/^<img src="//; s/"$//'); do
        file=$(realpath -m "$root/$(dirname "$guide")/$image")
        [[ $image != *:* && $file == "$root"/docs/* && -f $file ]] ||
            refuse "$guide shows the image \"$image\", which is not a file in docs/."
        cp "$file" "$2/${file#"$root"/}"
    done
}

# write_zip FOLDER ZIP: the folder's files, in the order of their names, each with the same
# time (1980-01-01 00:00, the first a zip can hold) and attributes (a plain file, as Windows
# writes one), compressed the same way, so that the same files give the same bytes.
write_zip() {
    python3 - "$1" "$2" <<'EOF'
import os, sys, zipfile
folder, path = sys.argv[1], sys.argv[2]
names = sorted(os.path.relpath(os.path.join(top, name), folder).replace(os.sep, "/")
               for top, _, files in os.walk(folder) for name in files)
with zipfile.ZipFile(path, "x") as archive:
    for name in names:
        entry = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
        entry.create_system = 0  # MS-DOS and Windows
        entry.external_attr = 0x20  # FILE_ATTRIBUTE_ARCHIVE
        entry.compress_type = zipfile.ZIP_DEFLATED
        with open(os.path.join(folder, name), "rb") as file:
            archive.writestr(entry, file.read(), compresslevel=9)
EOF
}

bash "$root/scripts/setup.sh"
check_arguments
# Everything is made in a folder of its own beside the zip, and the zip moved into place once
# it is complete.
staging=$(mktemp -d "$(dirname "$zip")/.release.XXXXXX")
trap 'rm -rf "$staging"' EXIT
build_programs
files=$staging/files
mkdir "$files"
add_programs "$files"
for guide in "${guides[@]}"; do
    add_guide "$guide" "$files"
done
write_zip "$files" "$staging/release.zip" || refuse "The zip could not be written."
mv -f -T "$staging/release.zip" "$zip"
echo "Release: $zip$(signing_asked && echo ", signed")"

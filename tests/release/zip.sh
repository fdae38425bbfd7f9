#!/usr/bin/env bash
# The release zip of scripts/release.sh, checked as a publisher receives it:
#  1. named after the project's version, it holds exactly the two programs, the four guides as
#     pages and the image they show, each with the same fixed time and attributes; the programs
#     are the ones built;
#  2. each page is whole in itself: UTF-8 with its <meta charset>, its language, its stylesheet
#     inside it, no script and nothing loaded from elsewhere; each of its links to a page or an
#     image, and to a heading there, finds them in the zip;
#  3. refusals name their problem, and a failure leaves an older zip as it was;
#  4. signed with a PKCS#12 file and time-stamped by a local authority, both programs in the zip
#     verify with osslsigncode and the rest of the zip is the unsigned one's.
# (That two builds in differently named folders give the same zip is tests/reproducible/run.sh's
# to show.) Needs the windows-x86 preset built. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/wine-env.sh

build=$PWD/build/windows-x86
require_built "$build/Orvandale_FileInstaller.exe" "$build/package/Orvandale_Package.exe"

work=$(mktemp -d)
add_exit_trap 'rm -rf "$work"'
failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}
source tests/package/signing.sh

release() {
    timeout 600 bash scripts/release.sh "$@"
}

# check_contents ZIP: what the zip holds and how (1 and 2 above).
check_contents() {
    python3 - "$1" "$build" <<'EOF' || fail "the release zip $1 is not as it should be"
import html.parser, posixpath, sys, zipfile

path, build = sys.argv[1], sys.argv[2]
problems = []
expected = [
    "Orvandale_FileInstaller.exe", "Orvandale_Package.exe",
    "docs/administrators.html", "docs/ja/administrators.html", "docs/ja/publishers.html",
    "docs/package-window.png", "docs/publishers.html", "docs/screenshot.png",
]
archive = zipfile.ZipFile(path)
names = archive.namelist()
if names != expected:
    problems.append(f"it holds {names}, not {expected}")
for entry in archive.infolist():
    how = (entry.date_time, entry.create_system, entry.external_attr, entry.compress_type)
    if how != ((1980, 1, 1, 0, 0, 0), 0, 0x20, zipfile.ZIP_DEFLATED):
        problems.append(f"{entry.filename} is stored with time, system, attributes and method {how}")
for name, built in (("Orvandale_FileInstaller.exe", "Orvandale_FileInstaller.exe"),
                    ("Orvandale_Package.exe", "package/Orvandale_Package.exe")):
    if name in names and archive.read(name) != open(f"{build}/{built}", "rb").read():
        problems.append(f"{name} is not the one built in {build}/{built}")

class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.tags, self.ids, self.links, self.charset, self.lang = [], set(), [], None, None
        self.title = ""
        self.in_title = False
    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        self.tags.append(tag)
        self.in_title = tag == "title"
        if "id" in attributes:
            self.ids.add(attributes["id"])
        if tag == "html":
            self.lang = attributes.get("lang")
        if tag == "meta" and "charset" in attributes:
            self.charset = attributes["charset"]
        for attribute in ("href", "src"):
            if attribute in attributes:
                self.links.append((tag, attributes[attribute]))
    def handle_endtag(self, tag):
        self.in_title = False
    def handle_data(self, data):
        if self.in_title:
            self.title += data

pages = {}
for name in (n for n in names if n.endswith(".html")):
    data = archive.read(name)
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        problems.append(f"{name} is not UTF-8")
        continue
    page = Page()
    page.feed(text)
    pages[name] = page
    if not text.startswith("<!DOCTYPE html>"):
        problems.append(f"{name} does not start with <!DOCTYPE html>")
    if (page.charset or "").lower() != "utf-8":
        problems.append(f"{name} names the character set {page.charset!r}, not utf-8")
    language = "ja" if name.startswith("docs/ja/") else "en"
    if page.lang != language:
        problems.append(f"{name} is in the language {page.lang!r}, not {language!r}")
    if "style" not in page.tags or "script" in page.tags:
        problems.append(f"{name} has no stylesheet of its own, or has a script: {page.tags[:12]}")
    if not page.title or page.title not in text.split("<body>", 1)[-1]:
        problems.append(f"{name} has the title {page.title!r}, not its first heading")
    if "<h1" not in text or "<table>" not in text or "<pre" not in text:
        problems.append(f"{name} lacks its heading, its table or its code blocks")

for name, page in pages.items():
    for tag, link in page.links:
        target, _, anchor = link.partition("#")
        if ":" in target or target.startswith("/"):
            if tag != "a":
                problems.append(f"{name} loads {link} from elsewhere")
            continue
        target = posixpath.normpath(posixpath.join(posixpath.dirname(name), target)) if target else name
        if target.endswith(".md"):
            problems.append(f"{name} links the guide's source {link}")
        elif target not in names:
            problems.append(f"{name} links {link}, which is not in the zip")
        elif anchor and anchor not in pages.get(target, Page()).ids:
            problems.append(f"{name} links {link}, but {target} has no heading #{anchor}")
if "【 学習ファイルの名前 】 をインストールします" not in archive.read("docs/ja/publishers.html").decode():
    problems.append("docs/ja/publishers.html does not hold the guide's Japanese text as it is")
for problem in problems:
    print(problem, file=sys.stderr)
sys.exit(1 if problems else 0)
EOF
}

check_release() {
    local version zip said
    version=$(sed -n 's/^project(.* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
    zip=build/release/Orvandale_FileInstaller-$version.zip
    said=$(release 2>&1) || fail "release.sh made no release: $said"
    [ -f "$zip" ] || fail "release.sh did not make $zip: $said"
    check_contents "$zip"
    cp "$zip" "$work/unsigned.zip"
    [ -z "$(ls -A build/release | grep -v '\.zip$')" ] ||
        fail "release.sh left behind: $(ls -A build/release)"
}

# expect_refusal MESSAGE ARGUMENT...: release.sh refuses with MESSAGE, and the zip of --zip,
# $work/kept.zip, stays as it was.
expect_refusal() {
    local message=$1 said status=0
    shift
    echo "an older release" >"$work/kept.zip"
    said=$(release --zip "$work/kept.zip" "$@" 2>&1) || status=$?
    if [ "$status" -eq 0 ]; then
        fail "release.sh $* went ahead; it should refuse with \"$message\""
    elif [[ $said != *"$message"* ]]; then
        fail "release.sh $* said \"$said\", not \"$message\""
    fi
    [ "$(cat "$work/kept.zip")" = "an older release" ] || fail "release.sh $* changed the older zip"
    [ "$(ls -A "$work" | grep -c '^\.release')" -eq 0 ] || fail "release.sh $* left its work behind"
    [[ $said != *"$password"* ]] || fail "release.sh $* printed the password"
}

check_refusals() {
    local p12=(--pkcs12 "$work/ca/publisher.p12" --password-file "$work/ca/password.txt")
    expect_refusal 'Unknown option "--sign"' --sign
    expect_refusal '--pkcs12 needs a value.' --pkcs12
    expect_refusal '--timestamp and --ca go with signing options.' --timestamp "$timestamp_url"
    expect_refusal 'cannot be read' --pkcs12 "$work/missing.p12"
    echo "not the password" >"$work/wrong-password.txt"
    expect_refusal 'Signing failed; no release was made.' --pkcs12 "$work/ca/publisher.p12" \
        --password-file "$work/wrong-password.txt"
    # Signed by a certificate that nothing trusts: no --ca for the test's own authority.
    expect_refusal 'The signed program does not verify; no release was made.' "${p12[@]}"
    local said
    said=$(release --help) || fail "release.sh --help failed"
    [[ $said == *"--zip FILE"* && $said == *"--pkcs12 FILE"* && $said != *"set -euo"* ]] ||
        fail "release.sh --help printed: $(head -3 <<<"$said")"
    said=$(release --zip "$work/missing/release.zip" 2>&1) && fail "release.sh wrote into a missing folder"
    [[ $said == *'does not exist'* ]] || fail "release.sh said \"$said\" of a missing folder"
}

check_signed_release() {
    local said
    said=$(release --zip "$work/signed.zip" --pkcs12 "$work/ca/publisher.p12" \
        --password-file "$work/ca/password.txt" --timestamp "$timestamp_url" \
        --ca "$work/ca/ca.pem" 2>&1) || fail "release.sh did not sign: $said"
    [[ $said != *"$password"* ]] || fail "release.sh printed the password"
    [ -f "$work/signed.zip" ] || return 0
    mkdir "$work/signed"
    python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' \
        "$work/signed.zip" "$work/signed"
    local program
    for program in Orvandale_FileInstaller.exe Orvandale_Package.exe; do
        check_signature "$work/signed/$program" "Orvandale Test Publisher"
    done
    # The rest is the unsigned release's, byte for byte.
    python3 - "$work/unsigned.zip" "$work/signed.zip" <<'EOF' || fail "the signed release's guides differ"
import sys, zipfile
unsigned, signed = (zipfile.ZipFile(path) for path in sys.argv[1:])
assert unsigned.namelist() == signed.namelist(), signed.namelist()
for name in unsigned.namelist():
    assert name.endswith(".exe") or unsigned.read(name) == signed.read(name), name
EOF
}

make_certificates
start_timestamp_server
check_release
check_refusals
check_signed_release

if [ "$failures" -ne 0 ]; then
    echo "Release zip: $failures check(s) failed." >&2
    exit 1
fi
echo "Release zip: its files, their times and attributes, the guides as pages with their links" \
    "and images, refusals, and a signed, time-stamped release whose programs verify."

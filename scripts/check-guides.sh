#!/usr/bin/env bash
# Fails when a guide and its Japanese twin (docs/NAME.md and docs/ja/NAME.md) differ in their
# sections, a heading of the same level for each heading and in the same order, or in their code
# blocks, the same blocks byte for byte and in the same order; or when one of them does not link
# the other in its first lines. A pair is every guide in docs/ja/, and every guide in docs/ that
# links one there.
#
#   bash scripts/check-guides.sh [DOCS]    DOCS: the folder of the guides, docs/ unless named
set -euo pipefail
if [ $# -eq 0 ]; then
    cd "$(dirname "$0")/.."
fi
docs=${1:-docs}
top=5

# headings FILE: "LINE<TAB>LEVEL<TAB>HEADING", one a heading outside the code blocks.
headings() {
    awk '/^[ \t]*```/ { code = !code; next }
         !code && /^#+ / { match($0, /^#+/); print NR "\t" RLENGTH "\t" $0 }' "$1"
}

# blocks FILE: the code blocks, with the lines that open and close them.
blocks() {
    awk '/^[ \t]*```/ { code = !code; print; next } code' "$1"
}

# links FILE TARGET: whether FILE links TARGET in its first lines.
links() {
    head -n "$top" "$1" | grep -qF "]($2)"
}

# same_sections ENGLISH JAPANESE: says where the two first differ in their headings' levels.
same_sections() {
    local english japanese i count
    mapfile -t english < <(headings "$1")
    mapfile -t japanese < <(headings "$2")
    count=$((${#english[@]} > ${#japanese[@]} ? ${#english[@]} : ${#japanese[@]}))
    for ((i = 0; i < count; i++)); do
        if [ "$(cut -f2 <<<"${english[$i]:-}")" != "$(cut -f2 <<<"${japanese[$i]:-}")" ]; then
            echo "$1 and $2 differ at heading $((i + 1)):"
            echo "  $1:$(cut -f1,3 --output-delimiter=': ' <<<"${english[$i]:-0	(none)}")"
            echo "  $2:$(cut -f1,3 --output-delimiter=': ' <<<"${japanese[$i]:-0	(none)}")"
            return 1
        fi
    done
}

# same_code BLOCKS ENGLISH JAPANESE: shows how their code blocks differ.
same_code() {
    local difference
    if ! difference=$(diff -u --label "$1 code blocks" --label "$2 code blocks" \
        <(blocks "$1") <(blocks "$2")); then
        echo "$1 and $2 differ in their code blocks:"
        echo "$difference"
        return 1
    fi
}

names=()
for file in "$docs"/ja/*.md "$docs"/*.md; do
    [ -e "$file" ] || continue
    name=$(basename "$file")
    if [[ $file == */ja/* ]] || links "$file" "ja/$name"; then
        [[ " ${names[*]} " == *" $name "* ]] || names+=("$name")
    fi
done

problems=0
for name in "${names[@]}"; do
    english=$docs/$name japanese=$docs/ja/$name
    for file in "$english" "$japanese"; do
        if [ ! -e "$file" ]; then
            echo "$file: missing, the twin of a guide"
            problems=$((problems + 1))
            continue 2
        fi
    done
    if ! links "$english" "ja/$name"; then
        echo "$english: does not link ja/$name in its first $top lines"
        problems=$((problems + 1))
    fi
    if ! links "$japanese" "../$name"; then
        echo "$japanese: does not link ../$name in its first $top lines"
        problems=$((problems + 1))
    fi
    same_sections "$english" "$japanese" || problems=$((problems + 1))
    same_code "$english" "$japanese" || problems=$((problems + 1))
done
if [ "$problems" -gt 0 ]; then
    echo "$problems problems with the guides and their Japanese twins."
    exit 1
fi
echo "${#names[@]} guides have Japanese twins with the same sections and code blocks."

#!/usr/bin/env bash
# Fails when a guide and its Japanese twin (docs/NAME.md and docs/ja/NAME.md) differ in their
# sections, a heading of the same level for each heading and in the same order; in their code
# blocks, the same blocks byte for byte and in the same order; in their tables, as many tables
# with as many rows each, in the same order; or in the switches and exit codes they name, where
# one names a switch or an exit code that the other does not; or when one of them does not link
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

# same_items WHAT LIST ENGLISH JAPANESE: says where the two first differ in the second field of
# the lines that the function LIST makes of them ("LINE<TAB>KEY<TAB>WHAT IT IS"): their headings'
# levels, their tables' rows.
same_items() {
    local what=$1 list=$2 ours theirs i count
    mapfile -t ours < <("$list" "$3")
    mapfile -t theirs < <("$list" "$4")
    count=$((${#ours[@]} > ${#theirs[@]} ? ${#ours[@]} : ${#theirs[@]}))
    for ((i = 0; i < count; i++)); do
        if [ "$(cut -f2 <<<"${ours[$i]:-}")" != "$(cut -f2 <<<"${theirs[$i]:-}")" ]; then
            echo "$3 and $4 differ at $what $((i + 1)):"
            echo "  $3:$(cut -f1,3 --output-delimiter=': ' <<<"${ours[$i]:-0	(none)}")"
            echo "  $4:$(cut -f1,3 --output-delimiter=': ' <<<"${theirs[$i]:-0	(none)}")"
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

# prose FILE: the text outside the code blocks, one paragraph a line, so that a phrase broken
# across two lines reads whole; a table's row stays a line of its own.
prose() {
    awk '/^[ \t]*```/ { code = !code; next }
         code { next }
         { sub(/^[ \t]+/, "") }
         /^(\||$)/ { if (text != "") print text; text = ""; if (NF) print; next }
         { text = text == "" ? $0 : text " " $0 }
         END { if (text != "") print text }' "$1"
}

# tables FILE: "LINE<TAB>ROWS<TAB>ROWS rows", one a table outside the code blocks: the line it
# starts on, and its rows below the header and the line under it.
tables() {
    awk 'function table() { print start "\t" rows - 2 "\t" rows - 2 " rows"; rows = 0 }
         /^[ \t]*```/ { code = !code; next }
         !code && /^[ \t]*\|/ { if (!rows) start = NR; rows++; next }
         rows { table() }
         END { if (rows) table() }' "$1"
}

# switches FILE: the switches the guide names, in its inline code or in its code blocks, one a
# line: "/quiet", "/dir=", "/l*v", "--msi", "-c".
switches() {
    { prose "$1" | grep -o '`[^`]*`' || true; blocks "$1"; } |
        { grep -oE "(^|[\`\"'( ])(/|--?)[A-Za-z][A-Za-z0-9*]*=?" || true; } |
        sed -E "s/^[\`\"'( ]//" | LC_ALL=C sort -u
}

# exit_codes FILE: the exit codes named, one a line: a number after "exit code" ("exit codes",
# "終了コード"), a number in the first column of a table, and Windows Installer's codes (16xx,
# 17xx, 3010) wherever they stand.
exit_codes() {
    {
        prose "$1" | grep -oE '([Ee]xit codes?|終了コード) ?[*]*[0-9]+' | grep -oE '[0-9]+$' || true
        prose "$1" | grep -oP '(?<![0-9.])(1[67][0-9]{2}|3010)(?![0-9])' || true
        prose "$1" | sed -nE 's/^[|] *([0-9]+) *[|].*/\1/p'
    } | LC_ALL=C sort -u
}

# same_names WHAT LIST ENGLISH JAPANESE: says which of the names that the function LIST finds
# one of the two names and the other does not.
same_names() {
    local what=$1 list=$2 first second name found=0
    for first in "$3" "$4"; do
        second=$([ "$first" = "$3" ] && echo "$4" || echo "$3")
        while IFS= read -r name; do
            [ -n "$name" ] || continue
            echo "$first names the $what $name, which $second does not"
            found=1
        done < <(LC_ALL=C comm -23 <("$list" "$first") <("$list" "$second"))
    done
    return "$found"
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
    same_items heading headings "$english" "$japanese" || problems=$((problems + 1))
    same_code "$english" "$japanese" || problems=$((problems + 1))
    same_items table tables "$english" "$japanese" || problems=$((problems + 1))
    same_names switch switches "$english" "$japanese" || problems=$((problems + 1))
    same_names "exit code" exit_codes "$english" "$japanese" || problems=$((problems + 1))
done
if [ "$problems" -gt 0 ]; then
    echo "$problems problems with the guides and their Japanese twins."
    exit 1
fi
echo "${#names[@]} guides have Japanese twins with the same sections, code blocks, tables, switches and exit codes."

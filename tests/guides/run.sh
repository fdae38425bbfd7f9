#!/usr/bin/env bash
# The guides' check tried on a small guide and its Japanese twin: alike they pass; each change
# below, to one of them, must make the check fail and say what differs, or, where it says
# nothing, pass.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
check=$root/scripts/check-guides.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# guide FILE LINK TITLE SECTION SUBSECTION SECTION SENTENCE HEADER ROW...: a guide of three
# sections, the first two with a code block each; the first with a sentence that names a switch
# and exit codes, the second with a table of HEADER and the ROWs.
guide() {
    printf '%s\n' "# $3" "" "$2" "" "## $4" "" '```bat' 'setup.exe /quiet' '```' "" "$7" "" \
        "### $5" "" '```text' 'Exit code 0: installed' '```' "" "$8" "|---|---|" "${@:9}" "" \
        "## $6" >"$1"
}

# pair DOCS: a guide and its twin that the check passes.
pair() {
    mkdir -p "$1/ja"
    guide "$1/guide.md" "[日本語](ja/guide.md)" "For readers" Installing "Exit codes" Examples \
        'Run it with `/check` to change nothing; exit code 7 means bad arguments, and msiexec returns 1603.' \
        "| code | meaning |" "| 0 | installed |" "| 9 | not switched on |"
    guide "$1/ja/guide.md" "[English](../guide.md)" 読者向け インストール 終了コード 例 \
        '`/check` 付きで実行すると、何も変更しません。終了コード 7 は引数の誤りを示し、msiexec は 1603 を返します。' \
        "| コード | 意味 |" "| 0 | インストール済み |" "| 9 | 有効になっていない |"
}

# Each case: its name | the file it changes | a sed script, or "remove" | what the check must say
# (nothing when it passes).
cases() {
    cat <<'CASES'
alike, headings in their own language|ja/guide.md||
a heading one level down|ja/guide.md|s/^### 終了コード/#### 終了コード/|differ at heading 3
a heading one level up|guide.md|s/^### Exit codes/## Exit codes/|differ at heading 3
a section missing|ja/guide.md|/^## 例/d|differ at heading 4
a section more|ja/guide.md|$a ## 付録|differ at heading 5
sections in another order|ja/guide.md|s/^## インストール/### インストール/; s/^### 終了コード/## 終了コード/|differ at heading 2
a command changed|ja/guide.md|s/setup.exe \/quiet/setup.exe \/check/|differ in their code blocks
a code block's language|ja/guide.md|s/^```text/```log/|differ in their code blocks
a code block missing|ja/guide.md|/^```text/,/^```$/d|differ in their code blocks
a heading put in a code block|ja/guide.md|s/^## 例/```\n## 例\n```/|differ at heading 4
the link to the Japanese twin gone|guide.md|/^\[日本語\]/d|does not link ja/guide.md
the link back gone|ja/guide.md|/^\[English\]/d|does not link ../guide.md
the English guide missing|guide.md|remove|guide.md: missing
a table row missing|ja/guide.md|/^. 9 /d|differ at table 1
a table row more|guide.md|s/^\(. 9 .*\)$/\1\n\1/|differ at table 1
a table missing|ja/guide.md|/^. コード /,/^. 9 /d|differ at table 1
a switch named in one only|ja/guide.md|s/`\/check` 付きで/確認のために/|names the switch /check
a switch in both guides' code blocks, named in one guide's text too|guide.md|s/^Run it with/Run it, as `setup.exe \/quiet` does, with/|
an exit code named in one only|ja/guide.md|s/終了コード 7 は引数の誤りを示し、//|names the exit code 7
an exit code named across a line break|guide.md|s/exit code 7/exit code\n7/|
a Windows Installer code named in one only|guide.md|s/, and msiexec returns 1603//|names the exit code 1603
CASES
}

failures=0 count=0
while IFS='|' read -r name file script expected; do
    count=$((count + 1))
    docs=$work/$count
    pair "$docs"
    if [ "$script" = remove ]; then
        rm "$docs/$file"
    elif [ -n "$script" ]; then
        cp "$docs/$file" "$work/before"
        sed -i "$script" "$docs/$file"
        if cmp -s "$work/before" "$docs/$file"; then
            echo "FAILED: $name: the change left $file as it was"
            failures=$((failures + 1))
            continue
        fi
    fi
    status=0
    output=$(bash "$check" "$docs" 2>&1) || status=$?
    if [ -z "$expected" ] && [ "$status" -ne 0 ]; then
        echo "FAILED: $name: the check failed on twins that match:"
        echo "$output"
        failures=$((failures + 1))
    elif [ -n "$expected" ] && { [ "$status" -eq 0 ] || [[ $output != *"$expected"* ]]; }; then
        echo "FAILED: $name: the check should fail saying \"$expected\"; it exited $status:"
        echo "$output"
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
done < <(cases)
if [ "$failures" -gt 0 ]; then
    echo "$failures of $count cases FAILED."
    exit 1
fi
echo "All $count cases passed."

#!/usr/bin/env bash
# Fails when platform/ leaves its rooms: a source directly in platform/, a room not in the list
# below, or a unit of platform/ that includes one of a room after its own in this list (the
# rooms stack one way: each uses only its own and those before it).
set -euo pipefail
cd "$(dirname "$0")/.."
rooms=(base text process files drawing skin controls dialogs)

rank() {
    local i
    for i in "${!rooms[@]}"; do
        if [ "${rooms[$i]}" = "$1" ]; then
            echo "$i"
            return
        fi
    done
    echo -1
}

problems=0
for file in platform/*.cpp platform/*.h; do
    [ -e "$file" ] || continue
    echo "$file: directly in platform/, not in a room"
    problems=$((problems + 1))
done
for folder in platform/*/; do
    room=$(basename "$folder")
    own=$(rank "$room")
    if [ "$own" -lt 0 ]; then
        echo "$folder: a room that is not in scripts/check-layout.sh"
        problems=$((problems + 1))
        continue
    fi
    while IFS=: read -r file _ include; do
        used=${include#*platform/}
        used=${used%%/*}
        if [ "$(rank "$used")" -gt "$own" ]; then
            echo "$file: includes $include, a room after $room"
            problems=$((problems + 1))
        fi
    done < <(grep -Ho '#include "platform/[^"]*"' "$folder"* | sed 's/:#include "/::/; s/"$//')
done
if [ "$problems" -gt 0 ]; then
    echo "$problems problems with the rooms of platform/."
    exit 1
fi

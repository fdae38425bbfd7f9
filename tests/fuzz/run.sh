#!/usr/bin/env bash
# Fuzzes the list's load, mark and write against the plain reference for a bounded time
# (FUZZ_SECONDS, 60 unless set), starting from the committed seeds. The inputs found go to
# build/fuzz/corpus, which the next run starts from too; an input that crashes or differs is
# left in build/fuzz/failures and fails the run. Run after building the fuzz preset.
#
# It shows libFuzzer's own lines about the run as they come, and every 10 s how far it is,
# but not each new input, nor the dictionary libFuzzer recommends at the end.
set -euo pipefail
cd "$(dirname "$0")/../.."
fuzzer=build/fuzz/tests/fuzz/file_info_list_fuzz
seconds=${FUZZ_SECONDS:-60}
if [ ! -x "$fuzzer" ]; then
    echo "Missing $fuzzer: build first (bash scripts/build.sh)." >&2
    exit 1
fi

# Reads libFuzzer's output and passes on what a reader wants to see, each line at once.
# Its status lines ("#4096 NEW cov: 120 ft: 300 corp: 42/1Kb ...") are held back; every 10 s
# the last one is summed up instead.
show_progress() {
    local line last= started=$SECONDS reported=$SECONDS dictionary=
    while :; do
        if IFS= read -r -t 1 line; then
            case $line in
            '###### Recommended dictionary'*) dictionary=yes ;;
            '###### End of recommended dictionary'*) dictionary= ;;
            '#'[0-9]*) [ -n "$dictionary" ] || last=$line ;;
            *) [ -n "$dictionary" ] || printf '%s\n' "$line" ;;
            esac
        elif [ $? -le 128 ]; then
            break # the end of the output; a status above 128 is the time-out
        fi
        if [ $((SECONDS - reported)) -ge 10 ] && [ -n "$last" ]; then
            reported=$SECONDS
            # "#4096 NEW cov: ... rss: 505Mb L: 44/827 MS: ..." becomes "4096 runs, cov: ...
            # rss: 505Mb".
            read -r runs _ rest <<<"$last"
            echo "  $((SECONDS - started)) s of $seconds: ${runs#\#} runs, ${rest%% L:*}"
        fi
    done
}

mkdir -p build/fuzz/corpus build/fuzz/failures
echo "Fuzzing the list's logic for $seconds s"
"$fuzzer" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix=build/fuzz/failures/ -print_final_stats=1 \
    build/fuzz/corpus tests/fuzz/seeds 2>&1 | show_progress || {
    echo "The fuzz run failed; the input that caused it is in build/fuzz/failures." >&2
    exit 1
}
echo "The fuzz run found no difference from the reference."

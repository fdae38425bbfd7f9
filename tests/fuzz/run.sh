#!/usr/bin/env bash
# Fuzzes the list's load, mark and write against the plain reference for a bounded time
# (FUZZ_SECONDS, 60 unless set), starting from the committed seeds. The inputs found go to
# build/fuzz/corpus, which the next run starts from too; an input that crashes or differs is
# left in build/fuzz/failures and fails the run. Run after building the fuzz preset.
set -euo pipefail
cd "$(dirname "$0")/../.."
fuzzer=build/fuzz/tests/fuzz/file_info_list_fuzz
if [ ! -x "$fuzzer" ]; then
    echo "Missing $fuzzer: build first (bash scripts/build.sh)." >&2
    exit 1
fi
mkdir -p build/fuzz/corpus build/fuzz/failures
"$fuzzer" -max_total_time="${FUZZ_SECONDS:-60}" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix=build/fuzz/failures/ -print_final_stats=1 \
    build/fuzz/corpus tests/fuzz/seeds 2>&1 | grep -v '^#[0-9]*\s*\(NEW\|REDUCE\|pulse\)' || {
    echo "The fuzz run failed; the input that caused it is in build/fuzz/failures." >&2
    exit 1
}
echo "The fuzz run found no difference from the reference."

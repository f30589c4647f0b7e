#!/usr/bin/env bash
# Builds the dialect fuzzer with clang and runs it:
#   scripts/fuzz.sh [SECONDS] [libFuzzer options...]
# The corpus grows in build-fuzz/corpus from the dialect test table's statements; an input
# that fails is saved in build-fuzz/findings/ and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
(($#)) && shift

# Debug information, so that a finding's stack trace names its lines.
bash scripts/build.sh build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DORBADIL_FUZZ=ON -DORBADIL_TESTS=OFF -DORBADIL_BENCH=OFF -- fuzz_dialect fuzz_seeds

rm -rf build-fuzz/seeds
build-fuzz/fuzz/fuzz_seeds build-fuzz/seeds
mkdir -p build-fuzz/corpus build-fuzz/findings

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# -timeout: one input running this long is a hang; inputs are statements, not files.
build-fuzz/fuzz/fuzz_dialect -max_total_time="$seconds" -timeout=10 -max_len=4096 \
  -rss_limit_mb=2048 -dict=fuzz/dialect.dict -print_final_stats=1 \
  -artifact_prefix=build-fuzz/findings/ \
  "$@" build-fuzz/corpus build-fuzz/seeds

#!/usr/bin/env bash
# Sets up, builds (Release) and runs the whole test suite, fuzzes the dialect layer briefly,
# then runs the suite once more in a Debug build under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

export QT_QPA_PLATFORM=offscreen
suite() {
  (cd "$1" && ctest --output-on-failure -j2 --timeout 300)
}

# The style .clang-format fixes is part of the check.
if git rev-parse --git-dir >/dev/null 2>&1; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
fi

bash scripts/build.sh build
suite build

# A short run of the dialect fuzzer; ORBADIL_FUZZ_SECONDS=0 leaves it out.
if ((${ORBADIL_FUZZ_SECONDS:-20} > 0)); then
  mkdir -p build-fuzz
  if ! bash scripts/fuzz.sh "${ORBADIL_FUZZ_SECONDS:-20}" >build-fuzz/fuzz.log 2>&1; then
    tail -n 100 build-fuzz/fuzz.log
    echo "test: the dialect fuzzer failed (build-fuzz/fuzz.log, build-fuzz/findings/)" >&2
    exit 1
  fi
  grep -E '^(Done|stat::)' build-fuzz/fuzz.log
fi

if [[ "${ORBADIL_SANITIZERS:-1}" == 1 ]]; then
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DORBADIL_SANITIZE=ON -DORBADIL_BENCH=OFF
  suite build-asan
fi

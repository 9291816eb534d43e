#!/usr/bin/env bash
# Builds the tests under the sanitizers with clang and runs them: build-asan/ with AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer (and the fuzzing targets, which share its
# instrumentation), build-tsan/ with ThreadSanitizer for the tests that run threads.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
root="$PWD"

configure() {  # folder, sanitizer, extra options...
  local dir=$1 sanitizer=$2
  shift 2
  # Debug keeps Q_ASSERT and assert() alive; -O1 keeps the instrumented tests fast enough.
  cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG=-O1 -DQUENNET_SANITIZE="$sanitizer" -DQUENNET_BENCH=OFF "$@" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)"
}

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"

configure build-asan address -DQUENNET_FUZZ=ON
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)" --timeout 900

configure build-tsan thread
ctest --test-dir build-tsan --output-on-failure --parallel "$(nproc)" --timeout 900

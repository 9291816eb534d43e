#!/usr/bin/env bash
# Builds the tests under the sanitizers with clang and runs them.
#   bash scripts/checked.sh [address] [thread]
# address: build-asan/ with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer, and the
#          fuzzing targets, which share its instrumentation (the default);
# thread:  build-tsan/ with ThreadSanitizer, for the tests marked THREADS.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
root="$PWD"
kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=(address)

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"

for kind in "${kinds[@]}"; do
  case "$kind" in
    address) dir=build-asan extra=(-DQUENNET_FUZZ=ON) ;;
    thread) dir=build-tsan extra=() ;;
    *) echo "checked.sh: unknown kind '$kind' (address or thread)" >&2; exit 2 ;;
  esac
  # Debug keeps Q_ASSERT and assert() alive; -O1 keeps the instrumented tests fast enough.
  cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG=-O1 -DQUENNET_SANITIZE="$kind" -DQUENNET_BENCH=OFF "${extra[@]}" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)"
  ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" --timeout 900
done

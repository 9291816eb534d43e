#!/usr/bin/env bash
# Runs every fuzzing target (or those named) for SECONDS each, on the seed files in fuzz/corpus
# and what earlier runs of this tree found; needs the targets built in build-asan/ (scripts/checked.sh).
#   bash scripts/fuzz.sh SECONDS [TARGET...]
# A target that finds a fault stops, leaves the input in build-asan/fuzz-faults/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: fuzz.sh SECONDS [TARGET...]}
shift
root="$PWD"
bin=build-asan/fuzz
if [ $# -gt 0 ]; then targets=("$@"); else mapfile -t targets < "$bin/targets.txt"; fi

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
mkdir -p build-asan/fuzz-faults build-asan/fuzz-logs

run_one() {
  local target=$1 seconds=$2
  local found="build-asan/fuzz-found/$target" log="build-asan/fuzz-logs/$target.log"
  mkdir -p "$found"
  if "$bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="build-asan/fuzz-faults/$target-" "$found" fuzz/corpus >"$log" 2>&1; then
    echo "fuzz $target: $(grep -m1 -o 'number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs in ${seconds} s, no fault"
  else
    echo "fuzz $target: FAULT, see $log"
    tail -n 40 "$log"
    return 1
  fi
}
export -f run_one
export bin

results=build-asan/fuzz-logs/results.txt
status=0
printf '%s\n' "${targets[@]}" | xargs -P "$(nproc)" -I{} bash -c 'run_one "$1" "$2"' _ {} "$seconds" \
  | tee "$results" || status=$?
echo "fuzz: $(grep -c ', no fault$' "$results") passed, $(grep -c ': FAULT, see' "$results") failed"
exit "$status"

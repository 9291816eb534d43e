#!/usr/bin/env bash
# Builds everything and runs every test without a display; then the same tests under the
# sanitizers, and every fuzzing target for a short while on its seed files.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 600
bash scripts/checked.sh address
bash scripts/fuzz.sh 20

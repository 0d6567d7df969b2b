#!/usr/bin/env bash
# Installs what is needed, builds everything with sanitizers and warnings as
# errors, and runs every test. With TESSARO_RACES=1 it also runs the whole
# suite under ThreadSanitizer, and with TESSARO_FUZZ_SECONDS=N every fuzz
# target for N seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# shellcheck source=scripts/ccache.sh
source scripts/ccache.sh
cmake --preset ci
cmake --build --preset ci
ctest --preset ci -j "$(nproc)"

# Data races. ThreadSanitizer needs the address layout it was built for; some
# kernels randomise mappings beyond it, so the test programs run without
# randomisation (the build too: it lists each program's tests by running it).
if [ "${TESSARO_RACES:-0}" = 1 ]; then
  cmake --preset tsan
  setarch "$(uname -m)" -R cmake --build --preset tsan
  setarch "$(uname -m)" -R ctest --preset tsan -j "$(nproc)"
fi

# Fuzzing: a crash fails the run and its input stays under fuzz/corpus/<target>/.
if [ -n "${TESSARO_FUZZ_SECONDS:-}" ]; then
  cmake --preset fuzz
  cmake --build --preset fuzz --target fuzz_targets
  scripts/fuzz-smoke.sh "$TESSARO_FUZZ_SECONDS" build/fuzz
fi

#!/usr/bin/env bash
# Installs what is needed, builds everything with sanitizers and warnings as
# errors, and runs every test; then the whole suite again under
# ThreadSanitizer, and every fuzz target for a bounded time (FUZZ_SECONDS per
# target, 60 unless set).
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
cmake --preset tsan
setarch "$(uname -m)" -R cmake --build --preset tsan
setarch "$(uname -m)" -R ctest --preset tsan -j "$(nproc)"

# Fuzzing: a crash fails the run and its input stays under fuzz/corpus/<target>/.
cmake --preset fuzz
cmake --build --preset fuzz --target fuzz_targets
scripts/fuzz-smoke.sh "${FUZZ_SECONDS:-60}" build/fuzz

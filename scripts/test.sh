#!/usr/bin/env bash
# Installs what is needed, builds everything with sanitizers and warnings as
# errors, and runs every test; then the whole suite again under
# ThreadSanitizer, and every fuzz target for a bounded time. The later stages
# can be left out for a quick local run: TESSARO_RACES=0 skips the
# ThreadSanitizer stage, TESSARO_FUZZ_SECONDS=0 the fuzzing (default 60 s per
# target).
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
# The test preset leaves out the Debian package test: it builds and installs
# the release package, which holds none of this build, and it ran above.
if [ "${TESSARO_RACES:-1}" = 1 ]; then
  cmake --preset tsan
  setarch "$(uname -m)" -R cmake --build --preset tsan
  setarch "$(uname -m)" -R ctest --preset tsan -j "$(nproc)"
fi

# Fuzzing: a crash fails the run and its input stays under fuzz/corpus/<target>/.
fuzz_seconds=${TESSARO_FUZZ_SECONDS:-60}
if [ "$fuzz_seconds" != 0 ]; then
  cmake --preset fuzz
  cmake --build --preset fuzz --target fuzz_targets
  scripts/fuzz-smoke.sh "$fuzz_seconds" build/fuzz
fi

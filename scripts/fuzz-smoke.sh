#!/usr/bin/env bash
# Runs every fuzz target of the fuzz build for a bounded time (seconds per
# target, 60 unless given) from its corpus under fuzz/corpus/<target>/.
# New inputs go to a scratch folder; a crashing input is kept in the corpus
# folder (crash-*, leak-*, timeout-*, oom-*), where the replay tests of the
# ci build then run it on every run until it is fixed. Fails when any target
# found one. Usage: scripts/fuzz-smoke.sh [seconds] [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${2:-build/fuzz}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Leaks that libraries keep for the life of the process, as in the unit tests.
export LSAN_OPTIONS="suppressions=$PWD/cmake/lsan.supp:fast_unwind_on_malloc=0"

targets=()
for program in "$build"/bin/*_fuzz; do
  [ -x "$program" ] && targets+=("$program")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz-smoke: no fuzz target in $build/bin (build the fuzz preset first)" >&2
  exit 1
fi

failed=()
for program in "${targets[@]}"; do
  name=$(basename "$program" _fuzz)
  corpus=fuzz/corpus/$name
  if [ ! -d "$corpus" ] || [ -z "$(ls -A "$corpus")" ]; then
    echo "fuzz-smoke: $name has no corpus in $corpus" >&2
    failed+=("$name")
    continue
  fi
  mkdir -p "$scratch/$name"
  echo "fuzz-smoke: $name for ${seconds}s"
  if ! "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$corpus/" \
      "$scratch/$name" "$corpus" >"$scratch/$name.log" 2>&1; then
    tail -n 60 "$scratch/$name.log" >&2
    echo "fuzz-smoke: $name failed; its input is kept in $corpus/" >&2
    failed+=("$name")
    continue
  fi
  grep -E '^stat::number_of_executed_units|^Done ' "$scratch/$name.log" || true
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz-smoke: failed: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz-smoke: ${#targets[@]} targets, ${seconds}s each, no crash"

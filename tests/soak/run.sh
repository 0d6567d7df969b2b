#!/usr/bin/env bash
# The soak of the real program (tests/soak/soak.py): the ci build (address
# and undefined-behaviour sanitizers) on a private Xvfb with the simulated
# keyboard, driven for a while by a seeded random stream of user actions.
# Usage: tests/soak/run.sh [--minutes M] [--seed N] [--program PATH] [--work FOLDER]
#   the program defaults to build/ci/bin/tessaro, its folder holding the data.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
program=$here/../../build/ci/bin/tessaro
args=()
while [ $# -gt 0 ]; do
  case $1 in
    --program) program=$2; shift 2 ;;
    --minutes | --seed | --work) args+=("$1" "$2"); shift 2 ;;
    *) echo "usage: $0 [--minutes M] [--seed N] [--program PATH] [--work FOLDER]" >&2; exit 2 ;;
  esac
done
for tool in Xvfb python3 xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
[ -x "$program" ] || { echo "no program at $program (build the ci preset first)" >&2; exit 2; }
data=${TESSARO_DATA_DIR:-$(dirname "$program")}
# Leaks are not looked for at the exit: the slow unwinding their suppressions
# need would slow every allocation of the run. Resident memory at the start
# and the end is printed instead.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
export LANG=en_US.UTF-8
exec python3 "$here/soak.py" "$program" "$data" "${args[@]}"

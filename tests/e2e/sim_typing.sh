#!/usr/bin/env bash
# tessaro --simulate without a display, typed on through TESSARO_SIM_KEYS:
# with no key assigned every key reaches the system and is logged as a PASS
# line, by name or by code; each writer of the FIFO is heard in turn; bad
# lines are reported and change nothing; the program still ends cleanly.
# Usage: sim_typing.sh <path of tessaro>
set -euo pipefail

program=$1
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"
unset DISPLAY

command -v python3 >/dev/null || { echo "python3 is missing: skipped"; exit 77; }

"$program" --simulate 2>"$work/run.err" &
run=$!
pids+=("$run")
wait_for "the keyboard" grep -q 'firmware version' "$work/run.err"

sim_keys "down C"
sim_keys "up C"
sim_keys "down KP1" "up 79" "jump C" "down NOSUCHKEY" "" "down LEFTSHIFT"
sim_keys "up LEFTSHIFT"
expected=$'PASS down C\nPASS up C\nPASS down KP1\nPASS up KP1\nPASS down LEFTSHIFT\nPASS up LEFTSHIFT'
wait_for "six PASS lines" sim_count PASS 6
[ "$(sim_lines PASS)" = "$expected" ] || fail "PASS lines: $(sim_lines PASS)"
# Time stamps as the keyboard's own lines have them.
grep ' PASS ' "$TESSARO_SIM_LOG" | grep -qvE '^[0-9]+\.[0-9]{3} PASS (down|up) [A-Z0-9]+$' &&
  fail "a PASS line is malformed"
grep -q 'ignored "jump C"' "$work/run.err" || fail "the bad line was not reported"
grep -q 'ignored "down NOSUCHKEY": unknown key' "$work/run.err" || fail "the unknown key was not reported"
kill -0 "$run" 2>/dev/null || fail "the program ended"

kill -TERM "$run"
wait_exit "$run"
[ "$rc" = 0 ] || fail "SIGTERM gave $rc"
echo "PASS"

#!/usr/bin/env bash
# Key assignments with both keyboard generations plugged in (the simulated
# Q700 and K310, no display): each model's store assigns A to another key.
# The keys of the served model's keyboard are remapped by its own store; the
# other keyboard's keys reach the system unchanged. Pulling out the served
# one serves the other: its keyboard's A plays its own assignment, and the
# first one's keys, plugged back, pass.
# Usage: model_keys.sh <path of tessaro>
set -euo pipefail

program=$1
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"
unset DISPLAY
command -v sqlite3 >/dev/null || { echo "sqlite3 is missing: skipped"; exit 77; }

db_folder=$XDG_DATA_HOME/"Tessaro Files"/db
q700_db="$db_folder/Norvik Q700-RGB_data_v1.db"
k310_db="$db_folder/Norvik K310_data_v1.db"

start() {
  "$program" --simulate 2>"$work/$1.err" &
  run=$!
  pids+=("$run")
  err=$work/$1.err
  wait_for "the key table" grep -q 'keys assigned in the active profile' "$err"
}
stop() {
  send_line exit
  wait_exit "$run"
  [ "$rc" = 0 ] || fail "exit gave $rc"
}
# assign <store> <usage>: A plays that usage in the store's active profile.
assign() {
  sqlite3 -batch "$1" "INSERT INTO t_key_macro_data(profile, fn_layer, key_code, layout_value,
    layout_desc, macro_type, macro_value, macro_value2, macro_value3, macro_desc)
    SELECT profile, 0, 65, 0, '', 2, $2, 0, 0, '' FROM t_profile_data WHERE status = 1"
}
# typed_on <device type> <expected log lines>: A typed on that model's keyboard.
typed_on() {
  : >"$TESSARO_SIM_LOG"
  sim_keys "on $1" "down A" "up A"
  wait_for "A typed on the $1" sim_count 'PASS\|VHID 01' 2
  sleep 0.2 # nothing more comes
  local got
  got=$(grep -E ' (PASS|VHID 01) ' "$TESSARO_SIM_LOG" | cut -d' ' -f2-4)
  [ "$got" = "$2" ] || fail "A typed on the $1 gave: $got"
}
tables() { grep -c 'keys assigned in the active profile' "$err" || true; }
more_tables() { [ "$(tables)" -gt "$1" ]; }

# Each model's store made by a run with only that keyboard plugged in.
TESSARO_SIMULATE_MODELS=201 start q700
stop
TESSARO_SIMULATE_MODELS=101 start k310
stop
assign "$q700_db" 5 # B
assign "$k310_db" 6 # C

export TESSARO_SIMULATE_MODELS=201,101
start both
grep -q '1 keys assigned' "$err" || fail "the Q700's table is not loaded"
typed_on 201 $'VHID 01 00\nVHID 01 00'
[ "$(grep -c ' VHID 01 00 20 ' "$TESSARO_SIM_LOG")" = 1 ] || fail "A on the Q700 did not play B"
typed_on 101 $'PASS down A\nPASS up A'

before=$(tables)
sim_keys "unplug 201"
wait_for "the K310's table" more_tables "$before"
typed_on 101 $'VHID 01 00\nVHID 01 00'
[ "$(grep -c ' VHID 01 00 40 ' "$TESSARO_SIM_LOG")" = 1 ] || fail "A on the K310 did not play C"

before=$(tables)
sim_keys "plug 201"
wait_for "the keys loaded again once the Q700 is back" more_tables "$before"
typed_on 201 $'PASS down A\nPASS up A'
stop
echo "PASS"

#!/usr/bin/env bash
# tessaro --simulate without a display carries out the key assignments of the
# store, typed on through TESSARO_SIM_KEYS: A -> B plays B on the virtual
# keyboard and nothing passes; C passes unchanged; a macro key plays its steps
# with their delays; a profile key makes the other profile active (read with
# sqlite3) and A then plays that profile's key; a profile key naming a profile
# that is gone changes nothing. The rows are written with the sqlite3 client
# while the program is stopped.
# Usage: headless_keys.sh <path of tessaro>
set -euo pipefail

program=$1
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"
unset DISPLAY

command -v python3 >/dev/null || { echo "python3 is missing: skipped"; exit 77; }
command -v sqlite3 >/dev/null || { echo "sqlite3 is missing: skipped"; exit 77; }

# The store: "<software name> Files/db/<first keyboard's name>_data_v1.db".
read -r software model < <(python3 - "$TESSARO_DATA_DIR/config.xml" <<'PY'
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
print(next(root.iter("software")).get("name"), next(root.iter("keyboard")).get("name"))
PY
)
db="$XDG_DATA_HOME/$software Files/db/${model}_data_v1.db"
sql() { sqlite3 -batch "$db" "$@"; }
# active_is <ids>: the active profiles, comma-separated, are exactly these.
active_is() { [ "$(sql "SELECT group_concat(profile) FROM t_profile_data WHERE status = 1")" = "$1" ]; }

start() {
  "$program" --simulate 2>"$work/$1.err" &
  run=$!
  pids+=("$run")
  wait_for "the key table" grep -q 'keys assigned in the active profile' "$work/$1.err"
}
stop() {
  send_line exit
  wait_exit "$run"
  [ "$rc" = 0 ] || fail "exit gave $rc"
}

# A keyboard report of the virtual keyboard with these usages down.
keys_report() {
  python3 - "$@" <<'PY'
import sys
bits = [0] * 32
for usage in map(int, sys.argv[1:]):
    bits[usage // 8] |= 1 << (usage % 8)
print("VHID 01 00 " + " ".join("%02X" % b for b in bits))
PY
}
released=$'VHID 01 00'$(printf ' 00%.0s' $(seq 32))

# The first run makes the store with its three default profiles.
start first
stop
first=$(sql "SELECT profile FROM t_profile_data WHERE status = 1")
second=$(sql "SELECT profile FROM t_profile_data WHERE profile != $first ORDER BY profile LIMIT 1")
{ [ -n "$first" ] && [ -n "$second" ]; } || fail "no default profiles in $db"

key_row() { # profile, virtual key, kind, value
  sql "INSERT INTO t_key_macro_data(profile, fn_layer, key_code, layout_value, layout_desc,
       macro_type, macro_value, macro_value2, macro_value3, macro_desc)
       VALUES ($1, 0, $2, 0, '', $3, $4, 0, 0, '')"
}
key_row "$first" 65 2 5    # A -> B (usage 5)
key_row "$second" 65 2 6   # A -> C (usage 6)
macro=$(sql "INSERT INTO t_macro_data(play_times, delay_type, delay_time, link_count, name)
             VALUES (1, 0, 0, 1, 'xy') RETURNING macro_id")
# X down, 80 ms, X up, 150 ms, Y down, 10 ms, Y up (type 2 presses, 1 releases).
sql "INSERT INTO t_macrorecord(macro_id, type, record_index, desc, value, delay_time) VALUES
     ($macro, 2, 0, 'X', 88, 80), ($macro, 1, 1, 'X', 88, 150),
     ($macro, 2, 2, 'Y', 89, 10), ($macro, 1, 3, 'Y', 89, 10)"
key_row "$first" 77 3 "$macro"   # M plays the macro
switch=$(sql "INSERT INTO t_key_otherdata(macro_desc, param, type)
              VALUES ('Profile 2', '$second', 11) RETURNING macro_value")
gone=$(sql "INSERT INTO t_key_otherdata(macro_desc, param, type)
            VALUES ('Deleted', '99999', 11) RETURNING macro_value")
key_row "$first" 116 11 "$switch"   # F5 switches to the second profile
key_row "$first" 117 11 "$gone"     # F6 names a profile that is gone

start second
grep -q '4 keys assigned' "$work/second.err" || fail "the table of the first profile is not loaded"

: >"$TESSARO_SIM_LOG"
sim_keys "down A"
sim_keys "up A"
wait_for "A played" sim_count VHID 2
[ "$(sim_lines VHID)" = "$(keys_report 5)"$'\n'"$released" ] || fail "A played: $(sim_lines VHID)"
sim_keys "down C" "up C"
wait_for "C passed" sim_count PASS 2
[ "$(sim_lines PASS)" = $'PASS down C\nPASS up C' ] || fail "passed: $(sim_lines PASS)"
[ "$(sim_lines VHID | wc -l)" = 2 ] || fail "C reached the virtual keyboard"

: >"$TESSARO_SIM_LOG"
sim_keys "down M" "up M"
wait_for "the macro" sim_count 'VHID 01' 6
# Its steps, between the releases before and after it.
steps=$(grep ' VHID 01 ' "$TESSARO_SIM_LOG" | sed -n '2,5p')
[ "$(cut -d' ' -f2- <<<"$steps")" = "$(keys_report 27)"$'\n'"$released"$'\n'"$(keys_report 28)"$'\n'"$released" ] ||
  fail "macro steps: $steps"
python3 - <<PY || fail "the macro's delays were not kept: $steps"
times = [float(line.split()[0]) for line in """$steps""".splitlines()]
gaps = [round((b - a) * 1000) for a, b in zip(times, times[1:])]
assert gaps[0] >= 80 and gaps[1] >= 150 and gaps[2] >= 10, gaps
assert gaps[0] < 80 + 60 and gaps[1] < 150 + 60, gaps
PY
[ -z "$(sim_lines PASS)" ] || fail "the macro key passed: $(sim_lines PASS)"

# A profile that is gone: nothing changes.
sim_keys "down F6" "up F6"
sleep 0.3
active_is "$first" || fail "F6 changed the active profile"
kill -0 "$run" 2>/dev/null || fail "F6 ended the program"

sim_keys "down F5" "up F5"
wait_for "the second profile" active_is "$second"
wait_for "the switch said" grep -q "profile $second is active" "$work/second.err"
: >"$TESSARO_SIM_LOG"
sim_keys "down A"
sim_keys "up A"
wait_for "A played" sim_count VHID 2
[ "$(sim_lines VHID)" = "$(keys_report 6)"$'\n'"$released" ] || fail "A after the switch: $(sim_lines VHID)"
stop
echo "PASS"

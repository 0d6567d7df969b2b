#!/usr/bin/env bash
# Macro recording in the real window on a private Xvfb, typed on the simulated
# keyboard through TESSARO_SIM_KEYS: the keys become steps in the step list and
# in the store with press and release and the measured delays (within 20 ms,
# TESSARO_E2E_TIME_SLACK_MS, of the pauses between the lines written), and do not reach the system while
# recording; a fixed delay gives every step but the last that delay; a macro a
# key plays is played with its recorded delays and play count, then deleted,
# and the key passes through again; a recording under
# way when the program is asked to exit is saved first.
# Usage: macro_recording.sh <path of tessaro>
set -euo pipefail

program=$1
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"
# shellcheck source=tests/e2e/macro_common.sh
source "$(dirname "$0")/macro_common.sh"
need_tools Xvfb python3 xdotool sqlite3

start_on_macro_page "$program"

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# type_with_pauses <line> <pause ms> ...: each line typed, then the pause;
# the times the lines were read go to $work/typed.
type_with_pauses() {
  : >"$work/typed"
  while [ $# -gt 0 ]; do
    sim_keys "$1"
    now_ms >>"$work/typed"
    sleep "$(printf '0.%03d' "$2")"
    shift 2
  done
}
pass_lines_are() { [ "$(sim_lines PASS | paste -sd' ')" = "$1" ]; }
# The gaps between the lines typed, as "ms ms ...".
typed_gaps() { awk 'NR > 1 { printf "%s%d", (NR > 2 ? " " : ""), $1 - last } { last = $1 }' "$work/typed"; }

# Measured delays: each step carries the time until the next one.
click "$kNew"
until_state "$kList" rows '["Macro 1"|1]'
click "$kStart"
until_state "$kStop" shown 1
type_with_pauses "down A" 200 "up A" 300 "down B" 100 "up B" 0
for _ in $(seq 50); do
  dump
  [ "$(state "$kSteps" rows | grep -o '|' | wc -l)" -ge 8 ] && break
  sleep 0.2
done
rows=$(state "$kSteps" rows)
python3 - "$rows" "$(typed_gaps)" <<'EOF' || fail "recorded steps $rows, pauses $(typed_gaps)"
import os, re, sys
slack = int(os.environ['TESSARO_E2E_TIME_SLACK_MS'])
rows = re.findall(r'"((?:[^"\\]|\\.)*)"\|(\d+)\|(\d+)', sys.argv[1])
gaps = [int(g) for g in sys.argv[2].split()]
assert [(r[0], r[1]) for r in rows] == [('A', '2'), ('A', '3'), ('B', '2'), ('B', '3')], rows
delays = [int(r[2]) for r in rows]
assert delays[-1] == 0, delays
for delay, gap in zip(delays, gaps):
    assert abs(delay - gap) <= slack, (delays, gaps)
EOF
[ -z "$(sim_lines PASS)" ] || fail "recorded keys reached the system: $(sim_lines PASS)"
click "$kStop"
until_state "$kStart" shown 1
until_steps 1 "$(python3 -c '
import re, sys
print(" ".join("%s:%s:%s" % r for r in re.findall(r"\"((?:[^\"\\\\]|\\\\.)*)\"\|(\d+)\|(\d+)", sys.argv[1])))' "$rows")"
# Keys typed after the stop reach the system again.
sim_keys "down C" "up C"
wait_for "C passed through" pass_lines_are "PASS down C PASS up C"

# A fixed delay of 50 ms on a second macro.
click "$kNew"
until_state "$kList" rows '["Macro 1"|1,"Macro 2"|2]'
click "$kFixed"
until_state "$kFixedDelay" enabled 1
set_field "$kFixedDelay" 50
click "$kSteps" --at 80,20
until_sql 'SELECT delay_type || ":" || delay_time FROM t_macro_data WHERE macro_id = 2' "3:50"
click "$kStart"
until_state "$kStop" shown 1
type_with_pauses "down X" 120 "up X" 30 "down Y" 10 "up Y" 0
click "$kStop"
until_steps 2 "X:2:50 X:3:50 Y:2:50 Y:3:0"

# Insert: a key captured in the key field goes in, pressed and released,
# after the selected step.
click "$kSteps" --at 80,20
until_state "$kSteps" sel 0
click "$kKeyField"
sleep 0.3
sim_keys "down K" "up K"
until_state "$kKeyField" edit K
click "$kInsert"
until_steps 2 "X:2:50 K:2:10 K:3:0 X:3:50 Y:2:50 Y:3:0"
sim_lines PASS | grep -q ' K$' && fail "the captured key reached the system"

# Macro 1 played by key C (as the key page stores it); deleting the macro
# takes the key's assignment with it and C passes through again.
# The active profile; the filter reads profile 0 while there is none.
profile=$(sql 'SELECT COALESCE(MAX(profile), 0) FROM t_profile_data WHERE status = 1')
sql_write "INSERT INTO t_key_macro_data(profile, fn_layer, key_code, layout_value, layout_desc,
     macro_type, macro_value, macro_value2, macro_value3, macro_desc)
     VALUES ($profile, 0, 67, 0, 'C', 3, 1, 0, 0, 'Macro 1')" || fail "cannot assign C"
click "$kList" --at 100,16
until_state "$kList" sel 0
# Any change of the play settings builds the filter's table again.
click "$kMeasured"
until_sql 'SELECT delay_type FROM t_macro_data WHERE macro_id = 1' 1
# C plays the recorded steps on the virtual keyboard in order, with the
# recorded delays between them, as often as the play count says.
sql_write "UPDATE t_macro_data SET play_times = 2 WHERE macro_id = 1" || fail "cannot set the play count"
log_from=$(wc -l <"$TESSARO_SIM_LOG")
sim_keys "down C" "up C"
sleep 2.5
pass_lines_are "PASS down C PASS up C" || fail "C passed through while it plays a macro"
recorded=$(sql 'SELECT delay_time FROM t_macrorecord WHERE macro_id = 1 ORDER BY record_index' | paste -sd' ')
played=$(tail -n +"$((log_from + 1))" "$TESSARO_SIM_LOG" | grep ' VHID 01 ')
python3 - "$recorded" "$played" <<'PY' || fail "C played $played; recorded delays $recorded"
import os, sys
slack = int(os.environ['TESSARO_E2E_TIME_SLACK_MS'])
delays = [int(d) for d in sys.argv[1].split()]
# Each report: its time and the keys it holds (A is usage 4, B usage 5).
events = []
for line in sys.argv[2].splitlines():
    fields = line.split()
    bits = [int(b, 16) for b in fields[4:]]
    held = tuple(i * 8 + j for i, b in enumerate(bits) for j in range(8) if b >> j & 1)
    events.append((float(fields[0]), held))
# The steps are the changes of what is held: A, none, B, none, twice over.
steps, last = [], ()
for time, held in events:
    if held != last:
        steps.append((time, held))
        last = held
assert [h for _, h in steps] == [(4,), (), (5,), ()] * 2, steps
for start in (0, 4):
    for i in range(3):
        gap = round((steps[start + i + 1][0] - steps[start + i][0]) * 1000)
        assert abs(gap - delays[i]) <= slack, (start, i, gap, delays)
PY
click "$kDelete"
until_state "$kList" rows '["Macro 2"|2]'
until_sql 'SELECT count(*) FROM t_key_macro_data WHERE key_code = 67' 0
sim_keys "down C" "up C"
wait_for "C passed through after the delete" pass_lines_are "PASS down C PASS up C PASS down C PASS up C"

# Exit while recording: the steps are stored before the program ends.
click "$kStart"
until_state "$kStop" shown 1
sim_keys "down Q" "up Q"
until_state "$kSteps" rows '["X"|2|50,"K"|2|10,"K"|3|0,"X"|3|50,"Y"|2|50,"Y"|3|50,"Q"|2|50,"Q"|3|0]'
send_line exit
wait_exit "$program_pid"
[ "$rc" = 0 ] || fail "exit gave $rc"
until_steps 2 "X:2:50 K:2:10 K:3:0 X:3:50 Y:2:50 Y:3:50 Q:2:50 Q:3:0"
echo "PASS"

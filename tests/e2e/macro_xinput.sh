#!/usr/bin/env bash
# Macro recording on a real X server beside a keyboard the program cannot
# read (the simulated keyboard with no one typing on it): the X server's raw
# keys are recorded. XTest presses of A and B (xdotool) become four steps with
# the measured delays, within 20 ms (TESSARO_E2E_TIME_SLACK_MS) of the pauses, and the keys pressed into
# the program's own window do nothing there.
# Usage: macro_xinput.sh <path of tessaro>
set -euo pipefail

program=$1
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"
# shellcheck source=tests/e2e/macro_common.sh
source "$(dirname "$0")/macro_common.sh"
need_tools Xvfb python3 xdotool sqlite3
unset TESSARO_SIM_KEYS

start_on_macro_page "$program"

click "$kNew"
until_state "$kList" rows '["Macro 1"|1]'
click "$kStart"
until_state "$kStop" shown 1
# The pointer rests on the stop button: a Space acted on by the window would
# press it.
# XTest key events from one process, each stamped as the server has it
# (XSync), the pauses between them slept there.
gaps=$(python3 - <<'PY'
import ctypes, ctypes.util, time
x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library('X11'))
xtst = ctypes.cdll.LoadLibrary(ctypes.util.find_library('Xtst'))
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XStringToKeysym.restype = ctypes.c_ulong
display = ctypes.c_void_p(x11.XOpenDisplay(None))
def code(name):
    return x11.XKeysymToKeycode(display, ctypes.c_ulong(x11.XStringToKeysym(name.encode())))
times = []
for name, press, pause in (('a', 1, 0.2), ('a', 0, 0.3), ('b', 1, 0.1), ('b', 0, 0)):
    xtst.XTestFakeKeyEvent(display, code(name), press, ctypes.c_ulong(0))
    x11.XSync(display, 0)
    times.append(time.monotonic())
    time.sleep(pause)
print(' '.join(str(round((b - a) * 1000)) for a, b in zip(times, times[1:])))
PY
)
xdotool key space
for _ in $(seq 50); do
  dump
  [ "$(state "$kSteps" rows | grep -o '|' | wc -l)" -ge 12 ] && break
  sleep 0.2
done
rows=$(state "$kSteps" rows)
[ "$(state "$kStop" shown)" = 1 ] || fail "a key in the window stopped the recording"
python3 - "$rows" "$gaps" <<'PY' || fail "recorded $rows, pauses $gaps"
import os, re, sys
slack = int(os.environ['TESSARO_E2E_TIME_SLACK_MS'])
rows = re.findall(r'"((?:[^"\\]|\\.)*)"\|(\d+)\|(\d+)', sys.argv[1])
gaps = [int(g) for g in sys.argv[2].split()]
assert [(r[0], r[1]) for r in rows] == [
    ('A', '2'), ('A', '3'), ('B', '2'), ('B', '3'), ('Space', '2'), ('Space', '3')], rows
for row, gap in zip(rows, gaps):
    assert abs(int(row[2]) - gap) <= slack, (rows, gaps)
PY
click "$kStop"
until_state "$kStart" shown 1
until_sql 'SELECT count(*) FROM t_macrorecord WHERE macro_id = 1' 6
send_line exit
wait_exit "$program_pid"
[ "$rc" = 0 ] || fail "exit gave $rc"
echo "PASS"

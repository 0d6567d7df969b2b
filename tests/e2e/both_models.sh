#!/usr/bin/env bash
# Both keyboard generations plugged in at once (the simulated Q700 and K310):
# the device list shows both connected and the first of the list is served;
# choosing the other one in the list serves it: its keyboard picture, its
# light modes and its own store file, and its light settings go to its own
# keyboard. Choosing the first again brings all of that back. Pulling out the
# served one serves the other; plugging it back keeps the one in use.
# Usage: both_models.sh <path of tessaro>
set -euo pipefail

program=$1
for tool in Xvfb python3 xdotool sqlite3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"
export TESSARO_SIMULATE_MODELS=201,101
db_folder=$XDG_DATA_HOME/"Tessaro Files"/db
q700_db="$db_folder/Norvik Q700-RGB_data_v1.db"
k310_db="$db_folder/Norvik K310_data_v1.db"

start_light_page "$program"
reloads() { grep -c 'task 5$' "$err" || true; }
mode_rows() { python3 -c 'import sys; print(len(sys.argv[1].strip("[]").split(",")))' "$(state 71 rows)"; }
active_mode() { sqlite3 "$1" "select mode from t_light_data where profile = 1 and status = 1"; }

# served <keys> <light modes>: what the light and key pages show.
served() {
  [ "$(state 72 keys)" = "$1" ] || fail "the light picture has $(state 72 keys) keys, not $1"
  [ "$(state 67 keys)" = "$1" ] || fail "the key picture has $(state 67 keys) keys, not $1"
  [ "$(mode_rows)" = "$2" ] || fail "the light page lists $(mode_rows) modes, not $2"
}
served 104 12
[ -f "$q700_db" ] || fail "no store file for the Q700"

# list_states: each model's state in the device list, "201:1 101:2"
# (1 connected, 2 listed only).
list_states() {
  python3 - "$(state 56 rows)" <<'PY'
import re, sys
rows = re.findall(r'"((?:[^"\\]|\\.)*)"\|(\d+)\|(\d+)\|', sys.argv[1])
print(' '.join('%s:%s' % (t, s) for _, t, s in rows))
PY
}

# choose_model <device type>: the home tab, then the model's row of the list.
choose_model() {
  click 49 --at 40,40
  dump
  local rows at
  rows=$(state 56 rows)
  at=$(python3 - "$rows" "$1" <<'PY'
import re, sys
rows = re.findall(r'"((?:[^"\\]|\\.)*)"\|(\d+)\|(\d+)\|(-?\d+) (-?\d+) (-?\d+) (-?\d+)', sys.argv[1])
states = {int(t): int(s) for _, t, s, *_ in rows}
if states != {201: 1, 101: 1}:
    sys.exit('the device list does not show both models connected: %s' % sys.argv[1])
for _, t, _, left, top, right, bottom in rows:
    if int(t) == int(sys.argv[2]):
        print('%d,%d' % ((int(left) + int(right)) // 2, (int(top) + int(bottom)) // 2))
PY
) || fail "$at"
  local before
  before=$(reloads)
  click 56 --at "$at"
  wait_for "the model's keyboard loaded" more_reloads "$before"
  dump
  click 49 --at 40,280
  wait_for "the light page" light_page_shown
}
more_reloads() { [ "$(reloads)" -gt "$1" ]; }

# The K310: its picture, its seven modes, its own store file.
choose_model 101
grep -q 'serving device type 101' "$err" || fail "the K310 is not served"
served 87 7
[ -f "$k310_db" ] || fail "no store file for the K310"
[ "$(sqlite3 "$k310_db" "select count(*) from t_light_data where profile = 1")" = 7 ] ||
  fail "the K310's store does not hold its seven light modes"

# A light mode chosen now is the K310's: stored in its file, written to its
# keyboard (the first command set's output reports), not to the Q700.
q700_mode=$(active_mode "$q700_db")
q700_reports=$(sim_lines MI_02 | wc -l)
k310_reports=$(sim_lines MI_02:101 | wc -l)
click 71 --at 90,$((32 * 1 + 16))
wait_for "the K310's active mode" test "$(active_mode "$k310_db")" = 2
wait_for "a report to the K310" sim_count MI_02:101 $((k310_reports + 1))
[ "$(active_mode "$q700_db")" = "$q700_mode" ] || fail "the Q700's store took the K310's mode"
[ "$(sim_lines MI_02 | wc -l)" = "$q700_reports" ] || fail "the Q700 was written to"

# The Q700 again.
choose_model 201
served 104 12
[ "$(active_mode "$k310_db")" = 2 ] || fail "the K310's store lost its mode"

# The Q700 pulled out: the K310, still in, is served with its own picture,
# modes and store, and the list shows the Q700 gone.
serving() { grep -c "serving device type $1" "$err" || true; }
detections() { grep -c 'detection: keyboard found' "$err" || true; }
more_than() { [ "$("$1")" -gt "$2" ]; }
before=$(reloads)
sim_keys "unplug 201"
wait_for "the K310 served once the Q700 left" more_reloads "$before"
[ "$(serving 101)" = 2 ] || fail "the K310 is not served after the Q700 left"
dump
[ "$(list_states)" = "201:2 101:1" ] || fail "the device list shows $(list_states)"
click 49 --at 40,280
wait_for "the light page" light_page_shown
served 87 7
k310_mode=$(sqlite3 "$k310_db" "select mode from t_light_data where profile = 1 and status = 1")
[ "$k310_mode" = 2 ] || fail "the K310's store in use lost its mode"

# The Q700 back: it is listed as connected, but the K310 stays served (what
# the user works on does not change under them) until they choose the Q700.
before=$(detections)
sim_keys "plug 201"
wait_for "the Q700 found again" more_than detections "$before"
both_listed() { dump && [ "$(list_states)" = "201:1 101:1" ]; }
wait_for "the Q700 listed as connected" both_listed
[ "$(serving 201)" = 1 ] || fail "the Q700 was served again without being chosen"
served 87 7
choose_model 201
served 104 12

send_line exit
echo "PASS"

#!/usr/bin/env bash
# The command line for scripts against the running program on a private Xvfb:
# "profile switch" makes the second profile active (the store read back with
# sqlite3, the window told), "status" names the simulated keyboard and the
# active profile, an unknown name exits 1 with a message and changes nothing,
# a relative export file lands in the caller's folder. Then, on a machine
# without /dev/uhid, the real program (key reassignment not simulated) says
# what is missing and how to mend it, and runs on with the key page saying so.
# The second profile gives key C another key (written with sqlite3): before
# the switch C reaches the system unchanged, after it the virtual keyboard
# plays the assignment instead.
# Usage: script_commands.sh <path of tessaro>
set -euo pipefail

program=$1
command -v Xvfb >/dev/null || { echo "Xvfb is missing: skipped"; exit 77; }
command -v sqlite3 >/dev/null || { echo "sqlite3 is missing: skipped"; exit 77; }
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"

start_xvfb
export TESSARO_TRACE=1
err=$work/simulated.err
db="$XDG_DATA_HOME/Tessaro Files/db/Norvik Q700-RGB_data_v1.db"
active() { sqlite3 "$db" "SELECT name FROM t_profile_data WHERE status = 1"; }
# Reports of the virtual keyboard with something pressed (letting everything
# go, as every start and table rebuild does, is all zeros).
played() { sim_lines VHID | grep -cvE '^VHID 0[1-4]( 00)+$' || true; }
# For wait_for, which runs its command anew each time.
played_at_least() { [ "$(played)" -ge "$1" ]; }
passed_c_at_least() { [ "$(sim_lines PASS | grep -c ' C$')" -ge "$1" ]; }

# The first command starts the program, hidden, and is answered by it.
"$program" --simulate status >"$work/status0" 2>>"$err" || fail "status without a running program"
wait_for "the instance socket" test -S "$socket"
grep -q '^model: Norvik Q700-RGB$' "$work/status0" || fail "status said: $(cat "$work/status0")"
send_line exit
wait_for "the hidden program to end" bash -c "! test -S '$socket'"
# Key C (code 67) of the second profile plays key usage 5.
sqlite3 "$db" "INSERT INTO t_key_macro_data(profile, fn_layer, key_code, layout_value,
  layout_desc, macro_type, macro_value, macro_value2, macro_value3, macro_desc)
  VALUES((SELECT profile FROM t_profile_data WHERE name = 'Profile 2'), 0, 67, 0, '', 2, 5, 0, 0,
  '')" || fail "cannot write the assignment"

"$program" --simulate 2>"$err" &
pids+=("$!")
wait_for "the keyboard on the key page" grep -q 'window shows status T60, tab 1' "$err"
wait_for "the instance socket" test -S "$socket"

"$program" profile list >"$work/list" || fail "profile list failed"
[ "$(cat "$work/list")" = $'* Profile 1\n  Profile 2\n  Profile 3' ] || fail "profile list: $(cat "$work/list")"
[ "$(active)" = "Profile 1" ] || fail "active before the switch: $(active)"

rc=0
"$program" profile switch "No such profile" >"$work/out" 2>"$work/unknown.err" || rc=$?
[ "$rc" = 1 ] || fail "an unknown profile gave $rc"
grep -q "no profile is named 'No such profile'" "$work/unknown.err" || fail "no message: $(cat "$work/unknown.err")"
[ "$(active)" = "Profile 1" ] || fail "an unknown name changed the active profile to $(active)"
grep -q 'the store changed' "$err" && fail "the window was told of a change that did not happen"

sim_keys "down C" "up C"
wait_for "C passed on" passed_c_at_least 2
[ "$(played)" = 0 ] || fail "the virtual keyboard played before the switch"

"$program" profile switch "Profile 2" || fail "profile switch failed"
[ "$(active)" = "Profile 2" ] || fail "active after the switch: $(active)"
wait_for "the window to follow" grep -q 'the store changed' "$err"
# The key page's profile list shows Profile 2 selected (rows in the store's order).
second_row=$(sqlite3 "$db" "SELECT COUNT(*) FROM t_profile_data WHERE profile <
  (SELECT profile FROM t_profile_data WHERE name = 'Profile 2')")
row_selected() { dump && [ "$(state 66 sel)" = "$second_row" ]; }
wait_for "the list to select Profile 2" row_selected
# The filter takes the keyboard on its own thread once the new table is set:
# C is typed until the assignment plays, and from then on C stays away from
# the system.
for _ in $(seq 50); do
  sim_keys "down C" "up C"
  sleep 0.2
  [ "$(played)" -ge 1 ] && break
done
[ "$(played)" -ge 1 ] || fail "the second profile's assignment never played"
passed=$(sim_lines PASS | grep -c ' C$')
sim_keys "down C" "up C"
wait_for "the assignment played again" played_at_least 2
[ "$(sim_lines PASS | grep -c ' C$')" = "$passed" ] || fail "C still reached the system"

"$program" status >"$work/status" || fail "status failed"
grep -q '^keyboard: found$' "$work/status" || fail "status: $(cat "$work/status")"
grep -q '^connection: USB cable (mode 0)$' "$work/status" || fail "status: $(cat "$work/status")"
grep -q '^profile: Profile 2$' "$work/status" || fail "status: $(cat "$work/status")"

# A relative file is the caller's, not the program's.
mkdir "$work/caller"
(cd "$work/caller" && "$program" export profile "Profile 2" "exported profile.xml") || fail "export failed"
[ -s "$work/caller/exported profile.xml" ] || fail "the export is not in the caller's folder"

send_line exit
wait_for "the program to end" bash -c "! test -S '$socket'"

if [ -e /dev/uhid ]; then
  echo "this machine has /dev/uhid: the missing-module run is skipped"
  echo "PASS"
  exit 0
fi
err=$work/real.err
TESSARO_SIMULATE=keyboard,audio,screen,tray,net "$program" 2>"$err" &
real=$!
pids+=("$real")
wait_for "the message" grep -q 'key assignments not active' "$err"
wait_for "the instance socket" test -S "$socket"
dump
message=$(state 32 text --window MessageBox)
grep -q '/dev/uhid' <<<"$message" || fail "the message does not name /dev/uhid: $message"
grep -q 'sudo modprobe uhid' <<<"$message" || fail "the message gives no step: $message"
click 33 --window MessageBox
wait_for "the keyboard on the key page" grep -q 'window shows status T60, tab 1' "$err"
kill -0 "$real" 2>/dev/null || fail "the program ended"
dump
note=$(state 1151 text)
grep -q 'sudo modprobe uhid' <<<"$note" || fail "the key page does not say why: '$note'"
"$program" status >"$work/status" || fail "status failed"
grep -q '^key assignments: not active$' "$work/status" || fail "status: $(cat "$work/status")"
send_line exit
wait_exit "$real"
[ "$rc" = 0 ] || fail "the program without key reassignment exited $rc"
echo "PASS"

#!/usr/bin/env bash
# The key page on a private Xvfb with the real skin, driven through the X
# server: a key chosen on the picture and a function picked in the grid is
# stored for the active profile, marked with its tip and played by the
# simulated keyboard (also after a restart); the context menu disables and
# restores a key; the combination dialog stores Shift + Alt + A, captured
# from the keyboard, and the key then plays it; a macro given through the
# dialog plays its steps with their delays; a profile-switch key makes the
# other profile current in the list; profiles are switched, added,
# renamed (blocked words refused), deleted and limited to 200; a profile is
# exported and imported through the desktop's file dialog (zenity), and a
# file that is no profile is refused. A screenshot of the page is written.
# Usage: key_page.sh <path of tessaro> <path of tessaro-screenshot> <screenshot.png>
set -euo pipefail

program=$1
screenshot_tool=$2
screenshot=$3
for tool in Xvfb python3 xdotool sqlite3 zenity; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"

start_xvfb
export TESSARO_TRACE=1
err=$work/run.err
db="$XDG_DATA_HOME/Tessaro Files/db/Norvik Q700-RGB_data_v1.db"
sql() { sqlite3 "$db" "$@"; }

start() {
  : >"$err"
  start_key_page "$program"
}
stop() {
  send_line exit
  wait_exit "$app"
  [ "$rc" = 0 ] || fail "exit gave $rc"
}

# Keys of the picture and buttons of the grid, as points inside the controls.
declare -A key=([A]=106,168 [C]=204,207)
declare -A grid=([B]=277,189 [C]=199,189)
choose_key() { click 67 --at "${key[$1]}"; }
pick() { click 69 --at "${grid[$1]}"; dump; }
active() { sql 'select profile from t_profile_data where status = 1'; }
row_of() { sql "select macro_type, macro_value, macro_value2, macro_desc from t_key_macro_data where profile = $1 and key_code = $2"; }

# The key's context menu: right click until the menu is there (the first
# click into the window may only activate it).
key_menu() {
  choose_key "$1"
  for _ in 1 2 3; do
    click 67 --at "${key[$1]}" --button 3
    sleep 0.3
    dump
    grep -q 'window "Menu Window"' "$work/dump" && return 0
  done
  fail "no context menu"
}
menu() { click "$1" --window "Menu Window"; sleep 0.5; dump; }

# A message box's text, then OK.
message_text() {
  wait_for "a message box" message_box_shown
  dump
  state 32 text --window MessageBox
}
answer() { click "$1" --window MessageBox; sleep 0.5; dump; }

# The keyboard's lines since the mark.
mark() { log_mark=$(wc -l <"$TESSARO_SIM_LOG"); }
since() { tail -n +"$((log_mark + 1))" "$TESSARO_SIM_LOG" | grep " $1 " | cut -d' ' -f2- || true; }
# The keyboard report with these usages held ("" for none).
report() { python3 - "$@" <<'PY'
import sys
bits = bytearray(32)
for u in sys.argv[1:]:
    bits[int(u) // 8] |= 1 << (int(u) % 8)
print('VHID 01 00 ' + ' '.join('%02X' % b for b in bits))
PY
}
type_keys() { mark; sim_keys "$@"; sleep 0.5; }
# pick_first_in <combo>: the combination dialog's drop-down opened (clicked
# until it shows) and its first row chosen.
pick_first_in() {
  for _ in 1 2 3; do
    click "$1" --window CustomKeyDlg
    sleep 0.5
    dump
    grep -q 'window "ComboWnd"' "$work/dump" && break
  done
  click 88 --window ComboWnd --at 100,15
  sleep 0.3
  dump
}

start

# A on the picture, B in the grid: stored for the active profile, shown.
profile=$(active)
choose_key A
pick B
[ "$(row_of "$profile" 65)" = "2|5|0|B" ] || fail "A holds '$(row_of "$profile" 65)'"
state 67 checked | grep -qF '65:"Key function":"B"' || fail "A is not marked: $(state 67 checked)"
[ "$(state 69 marked)" = 5 ] || fail "the grid marks $(state 69 marked)"

plays_b() {
  type_keys "down A" "up A" "down C" "up C"
  [ "$(since VHID)" = "$(report 5)"$'\n'"$(report)" ] || fail "A played: $(since VHID)"
  [ "$(since PASS)" = $'PASS down C\nPASS up C' ] || fail "passed: $(since PASS)"
}
plays_b
stop
start
state 67 checked | grep -qF '65:"Key function":"B"' || fail "A lost its mark after the restart"
plays_b

# The context menu disables A and gives it back.
key_menu A
menu 607
[ "$(row_of "$profile" 65)" = "1|1|0|Disabled" ] || fail "disable stored '$(row_of "$profile" 65)'"
type_keys "down A" "up A"
[ -z "$(since VHID)$(since PASS)" ] || fail "a disabled A did something"
key_menu A
menu 606
[ -z "$(row_of "$profile" 65)" ] || fail "restore left a row"
state 67 checked | grep -qF '65:' && fail "A is still marked"
type_keys "down A" "up A"
[ "$(since PASS)" = $'PASS down A\nPASS up A' ] || fail "a restored A did not pass: $(since PASS)"

# The combination dialog: Shift and Alt ticked, A pressed on the keyboard.
key_menu A
menu 609
wait_for "the combination dialog" grep -q 'window "CustomKeyDlg"' "$work/dump"
pick_first_in 36
click 39 --window CustomKeyDlg
click 42 --window CustomKeyDlg
type_keys "down A" "up A"
[ -z "$(since VHID)$(since PASS)" ] || fail "the captured key also acted"
dump
[ "$(state 38 edit --window CustomKeyDlg)" = A ] || fail "captured '$(state 38 edit --window CustomKeyDlg)'"
click 44 --window CustomKeyDlg
sleep 0.5
dump
[ "$(row_of "$profile" 65)" = "2|4|6|Shift + Alt + A" ] || fail "the combination stored '$(row_of "$profile" 65)'"
state 67 checked | grep -qF '65:"Key function":"Shift + Alt + A"' || fail "the combination is not shown"
type_keys "down A" "up A"
expected=$(printf '%s\n' "$(report 225)" "$(report 225 226)" "$(report 4 225 226)" \
  "$(report 225 226)" "$(report 225)" "$(report)")
[ "$(since VHID)" = "$expected" ] || fail "the combination played: $(since VHID)"

# A macro with steps, given to A through the dialog: A plays its steps with
# their delays. X down, 80 ms, X up, 150 ms, Y down, 10 ms, Y up.
macro=$(sql "INSERT INTO t_macro_data(play_times, delay_type, delay_time, link_count, name)
             VALUES (1, 0, 0, 1, 'xy') RETURNING macro_id")
sql "INSERT INTO t_macrorecord(macro_id, type, record_index, desc, value, delay_time) VALUES
     ($macro, 2, 0, 'X', 88, 80), ($macro, 1, 1, 'X', 88, 150),
     ($macro, 2, 2, 'Y', 89, 10), ($macro, 1, 3, 'Y', 89, 10)"
key_menu A
menu 608
wait_for "the macro dialog" grep -q 'window "CustomKeyDlg"' "$work/dump"
pick_first_in 37
click 44 --window CustomKeyDlg
sleep 0.5
dump
[ "$(row_of "$profile" 65 | cut -d'|' -f1,2)" = "3|$macro" ] || fail "the macro stored '$(row_of "$profile" 65)'"
mark
sim_keys "down A" "up A"
wait_for "the macro played" bash -c "[ \"\$(tail -n +$((log_mark + 1)) '$TESSARO_SIM_LOG' | grep -c ' VHID 01 ')\" -ge 5 ]"
steps=$(tail -n +"$((log_mark + 1))" "$TESSARO_SIM_LOG" | grep ' VHID 01 ' | sed -n '2,5p')
[ "$(cut -d' ' -f2- <<<"$steps")" = "$(report 27)"$'\n'"$(report)"$'\n'"$(report 28)"$'\n'"$(report)" ] ||
  fail "the macro's steps: $steps"
python3 - <<PY || fail "the macro's delays were not kept: $steps"
times = [float(line.split()[0]) for line in """$steps""".splitlines()]
gaps = [round((b - a) * 1000) for a, b in zip(times, times[1:])]
assert 80 <= gaps[0] < 80 + 60 and 150 <= gaps[1] < 150 + 60 and gaps[2] >= 10, gaps
PY
[ -z "$(since PASS)" ] || fail "the macro key passed: $(since PASS)"

# A profile-switch key (F6, written with sqlite3; selecting the profile again
# rebuilds the key table) makes the other profile current in the list.
other=$(sql "select profile from t_profile_data where profile != $profile order by profile limit 1")
switch=$(sql "INSERT INTO t_key_otherdata(macro_desc, param, type)
              VALUES ('Profile 2', '$other', 11) RETURNING macro_value")
sql "INSERT INTO t_key_macro_data(profile, fn_layer, key_code, layout_value, layout_desc,
     macro_type, macro_value, macro_value2, macro_value3, macro_desc)
     VALUES ($profile, 0, 117, 0, '', 11, $switch, 0, 0, 'Profile 2')"
first_row=$(sql "select count(*) from t_profile_data where profile < $profile")
other_row=$(sql "select count(*) from t_profile_data where profile < $other")
click 66 --at "100,$((16 + 32 * other_row))"
dump
click 66 --at "100,$((16 + 32 * first_row))"
dump
[ "$(active)" = "$profile" ] || fail "the click did not make profile $profile active"
type_keys "down F6" "up F6"
wait_for "the switch" bash -c "[ \"\$(sqlite3 '$db' 'select profile from t_profile_data where status = 1')\" = $other ]"
sleep 0.5
dump
[ "$(state 66 sel)" = "$other_row" ] || fail "the list selects row $(state 66 sel), not $other_row"
# A gets its combination back for what follows.
sql "delete from t_key_macro_data where profile = $profile and key_code = 117"
sql "update t_key_macro_data set macro_type = 2, macro_value = 4, macro_value2 = 6,
     macro_desc = 'Shift + Alt + A' where profile = $profile and key_code = 65"
click 66 --at "100,$((16 + 32 * first_row))"
dump
[ "$(active)" = "$profile" ] || fail "the click did not make profile $profile active again"

# Two profiles: what A plays follows the selected one.
second=$(sql "select profile from t_profile_data where profile != $profile order by profile limit 1")
row=$(sql "select count(*) from t_profile_data where profile < $second")
click 66 --at "100,$((16 + 32 * row))"
dump
[ "$(active)" = "$second" ] || fail "the click did not make profile $second active"
choose_key A
pick C
[ "$(row_of "$second" 65)" = "2|6|0|C" ] || fail "the second profile's A holds '$(row_of "$second" 65)'"
type_keys "down A" "up A"
[ "$(since VHID)" = "$(report 6)"$'\n'"$(report)" ] || fail "the second profile's A played: $(since VHID)"
click 66 --at 100,16
dump
type_keys "down A" "up A"
[ "$(since VHID | head -1)" = "$(report 225)" ] || fail "back on the first profile A played: $(since VHID)"

# Add, rename (a blocked word refused, in upper case too), delete.
before=$(sql 'select count(*) from t_profile_data')
click 60
dump
added=$(sql 'select max(profile) from t_profile_data')
[ "$(sql 'select count(*) from t_profile_data')" = $((before + 1)) ] || fail "add stored nothing"
state 66 rows | grep -qF "\"Profile 4\"|$added" || fail "the list lacks the new profile: $(state 66 rows)"
[ "$(active)" = "$added" ] || fail "the new profile is not active"
for name in "shit list" "SHIT LIST"; do
  rename_to "$name"
  [ "$(message_text)" = "The name is empty or contains a word that is not allowed. Enter another name." ] ||
    fail "no refusal of '$name'"
  answer 33
  [ "$(sql "select name from t_profile_data where profile = $added")" = "Profile 4" ] || fail "'$name' was stored"
  state 66 rows | grep -qF "\"Profile 4\"|$added" || fail "the list kept '$name'"
done
rename_to "Racing"
[ "$(sql "select name from t_profile_data where profile = $added")" = Racing ] || fail "the rename was not stored"
click 61
[ "$(message_text)" = "Delete the selected profile? Its key assignments will be lost." ] || fail "no confirmation"
answer 33
[ "$(sql "select count(*) from t_profile_data where profile = $added")" = 0 ] || fail "delete left the profile"
state 66 rows | grep -qF "|$added" && fail "the list still shows the deleted profile"

# Export the first profile and import the file: the same assignments.
click 66 --at 100,16
click 64
wait_for "the save dialog" bash -c "xdotool search --onlyvisible --name '^Export$' >/dev/null"
window=$(xdotool search --onlyvisible --name '^Export$' | head -1)
xdotool windowfocus --sync "$window"
xdotool key ctrl+a
xdotool type --delay 20 "$work/first.xml"
xdotool key Return
wait_for "the exported file" test -s "$work/first.xml"
import_file() {
  click 63
  wait_for "the open dialog" bash -c "xdotool search --onlyvisible --name '^Import$' >/dev/null"
  window=$(xdotool search --onlyvisible --name '^Import$' | head -1)
  xdotool windowfocus --sync "$window"
  xdotool key ctrl+l
  xdotool type --delay 20 "$1"
  sleep 0.5
  xdotool key Return
  sleep 0.5
  if xdotool search --onlyvisible --name '^Import$' >/dev/null; then xdotool key Return; fi
}
import_file "$work/first.xml"
wait_for "the imported profile" bash -c "sqlite3 '$db' \"select count(*) from t_profile_data where name = 'first'\" | grep -qx 1"
imported=$(sql "select profile from t_profile_data where name = 'first'")
keys_of() { sql "select key_code, macro_type, macro_value, macro_value2, macro_desc from t_key_macro_data where profile = $1 order by key_code"; }
[ -n "$(keys_of "$profile")" ] && [ "$(keys_of "$imported")" = "$(keys_of "$profile")" ] ||
  fail "the import holds '$(keys_of "$imported")', the export '$(keys_of "$profile")'"
dump
[ "$(active)" = "$imported" ] || fail "the imported profile is not active"

# A file that is no profile is refused and changes nothing.
count=$(sql 'select count(*) from t_profile_data')
cp "$(dirname "$0")/../../fuzz/corpus/profile_import/macro.xml" "$work/macro.xml"
import_file "$work/macro.xml"
[ "$(message_text)" = "The file was not imported: it is not a profile file." ] || fail "the macro file was not refused"
answer 33
[ "$(sql 'select count(*) from t_profile_data')" = "$count" ] || fail "the refused file added a profile"

# The key page as the README shows it: the first profile, A marked.
click 66 --at 100,16
xdotool mousemove 0 0
sleep 1
origin=$(sed -n 's/.*window open, 1280x720 at \([0-9-]*\),\([0-9-]*\).*/\1 \2/p' "$err" | head -1)
# shellcheck disable=SC2086  # the origin is two numbers
"$screenshot_tool" "$screenshot" $origin 1280 720 || fail "no screenshot"

# 200 profiles at most: the 200th is added, the 201st refused.
stop
sql "with recursive n(i) as (select 1 union all select i + 1 from n where i < 199 - $(sql 'select count(*) from t_profile_data')) insert into t_profile_data(name, status, app, type) select 'Spare ' || i, 0, '', 0 from n"
[ "$(sql 'select count(*) from t_profile_data')" = 199 ] || fail "the store was not filled to 199"
start
click 60
[ "$(sql 'select count(*) from t_profile_data')" = 200 ] || fail "the 200th profile was not added"
click 60
[ "$(message_text)" = "You cannot add more than 200 profiles." ] || fail "the 201st was not refused"
answer 33
[ "$(sql 'select count(*) from t_profile_data')" = 200 ] || fail "a 201st profile was stored"
stop
echo "PASS"

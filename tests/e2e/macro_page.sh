#!/usr/bin/env bash
# The macro page in the real window on a private Xvfb, driven by clicks and
# keys: a new macro, a refused rename, a macro file imported, its steps moved
# and deleted, the macro copied and exported, the export imported again, and a
# profile file refused as a macro file. What the page shows is read from the
# control dump, what is stored with the sqlite3 client. The file dialog is a
# stand-in zenity that answers the path the script chose. A screenshot of the
# page goes to the path given.
# Usage: macro_page.sh <path of tessaro> <path of tessaro-screenshot> <screenshot.png>
set -euo pipefail

program=$1
screenshot_tool=$2
screenshot=$3
corpus=$(cd "$(dirname "$0")/../../fuzz/corpus" && pwd)
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"
# shellcheck source=tests/e2e/macro_common.sh
source "$(dirname "$0")/macro_common.sh"
need_tools Xvfb python3 xdotool sqlite3

fake_file_dialog
start_on_macro_page "$program"

# A new macro gets the first free default name and is stored.
click "$kNew"
until_state "$kList" rows '["Macro 1"|1]'
until_sql 'SELECT name FROM t_macro_data' "Macro 1"

# A name with a blocked word is refused with its message; the old name stays.
click "$kRename"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 20 'my shit macro'
xdotool key Return
wait_for "the refusal" window_shown MessageBox
[ "$(state 32 text --window MessageBox)" = "$(lang 621)" ] || fail "rename refused with '$(state 32 text --window MessageBox)'"
click 33 --window MessageBox
until_state "$kList" rows '["Macro 1"|1]'
until_sql 'SELECT name FROM t_macro_data' "Macro 1"

# A macro file imported: a new macro named after its file, with its steps.
cat >"$work/Combo.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<macro>
<macroinfo name="ignored" times="2" type="1" delaytime="10"/>
<macroitems>
<item desc="A" type="2" value="65" delay_time="30"/>
<item desc="A" type="3" value="65" delay_time="40"/>
<item desc="B" type="2" value="66" delay_time="50"/>
<item desc="B" type="3" value="66" delay_time="0"/>
</macroitems>
</macro>
EOF
answer_file_dialog "$work/Combo.xml"
click "$kImport"
until_state "$kList" rows '["Macro 1"|1,"Combo"|2]'
until_state "$kSteps" rows '["A"|2|30,"A"|3|40,"B"|2|50,"B"|3|0]'
until_steps 2 "A:2:30 A:3:40 B:2:50 B:3:0"

# Step tools: each change is stored at once; the first step cannot go up.
click "$kSteps" --at 80,20
until_state "$kSteps" sel 0
click "$kStepUp"
click "$kStepDown"
until_steps 2 "A:3:40 A:2:30 B:2:50 B:3:0"
until_state "$kSteps" sel 1
click "$kStepUp"
until_steps 2 "A:2:30 A:3:40 B:2:50 B:3:0"
click "$kSteps" --at 80,143
until_state "$kSteps" sel 3
click "$kStepUp"
until_steps 2 "A:2:30 A:3:40 B:3:0 B:2:50"
click "$kStepDelete"
until_steps 2 "A:2:30 A:3:40 B:2:50"
until_state "$kSteps" sel 2

# The play count is held to 1 to 99; an emptied field counts as 1.
focus_main_window
set_field "$kPlayCount" 150
click "$kSteps" --at 80,20
until_sql 'SELECT play_times FROM t_macro_data WHERE macro_id = 2' 99
until_state "$kPlayCount" edit 99
set_field "$kPlayCount" ""
click "$kSteps" --at 80,20
until_sql 'SELECT play_times FROM t_macro_data WHERE macro_id = 2' 1
until_state "$kPlayCount" edit 1

# Copy: an equal macro under a new name.
click "$kCopy"
until_state "$kList" rows '["Macro 1"|1,"Combo"|2,"Combo - 1"|3]'
until_steps 3 "$(steps 2)"
[ "$(steps 3)" = "$(steps 2)" ] || fail "the copy's steps are $(steps 3), not $(steps 2)"
[ "$(playback 3)" = "$(playback 2)" ] || fail "the copy plays as $(playback 3), not $(playback 2)"

# Export, then import of the exported file: an equal macro named after it.
answer_file_dialog "$work/Again.xml"
click "$kExport"
wait_for "the exported file" test -s "$work/Again.xml"
answer_file_dialog "$work/Again.xml"
click "$kImport"
until_state "$kList" rows '["Macro 1"|1,"Combo"|2,"Combo - 1"|3,"Again"|4]'
until_steps 4 "$(steps 3)"
[ "$(steps 4)" = "$(steps 3)" ] || fail "the re-imported steps are $(steps 4), not $(steps 3)"
[ "$(playback 4)" = "$(playback 3)" ] || fail "the re-imported macro plays as $(playback 4)"

# A hostile file is refused with its message and changes nothing.
before=$(sql 'SELECT count(*) FROM t_macro_data'):$(sql 'SELECT count(*) FROM t_macrorecord')
answer_file_dialog "$corpus/macro_import/profile.xml"
click "$kImport"
wait_for "the refusal" window_shown MessageBox
[ "$(state 32 text --window MessageBox)" = "$(lang 554)" ] || fail "hostile file answered '$(state 32 text --window MessageBox)'"
click 33 --window MessageBox
after=$(sql 'SELECT count(*) FROM t_macro_data'):$(sql 'SELECT count(*) FROM t_macrorecord')
[ "$before" = "$after" ] || fail "the refused file changed the store: $before -> $after"

# The page as it looks, with the first imported macro shown.
click "$kList" --at 100,48
sleep 1
page_screenshot "$screenshot_tool" "$screenshot"

send_line exit
wait_exit "$program_pid"
[ "$rc" = 0 ] || fail "exit gave $rc"
echo "PASS"

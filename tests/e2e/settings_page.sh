#!/usr/bin/env bash
# The settings page of the real window on a private Xvfb, driven with clicks and
# keys, against the simulated keyboard and an update server on 127.0.0.1:
# - a newer software version on the server marks the software button and says
#   which version waits, a newer firmware marks the firmware button, and
#   nothing is downloaded before the user clicked and said yes;
# - the language list switches to 2052, to 1046 and back: the tab titles, the
#   page title and the page's labels change, settings.ini keeps the choice and
#   the next start uses it; an open question changes with the language;
# - autostart writes a desktop entry that desktop-file-validate accepts and
#   whose Exec is the program; off removes it;
# - restoring the profile leaves none of its assignments in the store and key
#   A passes through the key filter again; the
#   software reset writes the reset report to the keyboard, leaves a new store
#   with three profiles, the system's language, no autostart and the close
#   question asked again;
# - the confirmed update shows its progress up to 100, starts the package's
#   program and ends with 0; a hostile package writes nothing outside the
#   update folder, is reported, and the program keeps running, still marked.
# Writes the page's screenshot.
# Usage: settings_page.sh <path of tessaro> <path of tessaro-screenshot> <screenshot.png>
set -euo pipefail

program=$1
screenshot_tool=$2
screenshot=$3
for tool in Xvfb python3 xdotool sqlite3 desktop-file-validate; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"
here=$(dirname "$0")
bin=${TESSARO_DATA_DIR:?the program folder of the build}
# The updates come from this test's server on 127.0.0.1: the network is real.
unset TESSARO_SIMULATE

start_xvfb
export TESSARO_TRACE=1

# The update server: software 1.0.2 (the program is 1.0.1), firmware 103 (the
# simulated keyboard has 0x0102).
www=$work/www
mkdir -p "$www/software" "$www/firmware/q700"
printf '1.0.2\n' >"$www/software/version"
printf '103\n' >"$www/firmware/q700/version"
export TESSARO_TEST_MARKER=$work/installer-ran
python3 - "$www/software/Keyboard-Software-1.0.2.zip" <<'EOF'
import os, sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr('Keyboard-Software-1.0.2.exe',
               '#!/bin/sh\necho "$0" > "$TESSARO_TEST_MARKER"\n')
    # Room for the progress to be seen rising.
    z.writestr('payload.bin', os.urandom(400 * 1024))
EOF
python3 "$here/update_server.py" "$www" "$work/port" "$work/requests" &
pids+=("$!")
wait_for "the update server" test -s "$work/port"
port=$(cat "$work/port")
: >"$work/requests"

# A copy of the program folder whose addresses lead to that server.
prog=$work/program
mkdir "$prog"
for f in "$bin"/*; do ln -s "$f" "$prog/"; done
rm "$prog/config.xml" "$prog/layouts"
cp "$bin/config.xml" "$prog/"
cp -r "$bin/layouts" "$prog/"
sed -i "s|https://update.tessaro.example/software/|http://127.0.0.1:$port/software/|" "$prog/config.xml"
sed -i "s|https://update.tessaro.example/firmware/q700/|http://127.0.0.1:$port/firmware/q700/|" \
  "$prog/layouts/norvik_q700.xml"
grep -q "127.0.0.1:$port/software/" "$prog/config.xml" || fail "config.xml has no update address to point at the server"
export TESSARO_DATA_DIR=$prog

settings=$XDG_CONFIG_HOME/Tessaro/settings.ini
entry=$XDG_CONFIG_HOME/autostart/tessaro.desktop
database="$XDG_DATA_HOME/Tessaro Files/db/Norvik Q700-RGB_data_v1.db"
text_of() { grep -m1 "^$2=" "$bin/language/$1.lan" | cut -d= -f2-; }

start_program() {
  err=$work/$1.err
  "$program" --simulate 2>"$err" &
  app=$!
  pids+=("$app")
  wait_for "the keyboard" grep -q 'window shows status T60, tab 1, tabs shown' "$err"
  wait_for "the instance socket" test -S "$socket"
  dump
  # The settings tab is pinned to the bottom of the strip.
  click 49 --at 40,579
  wait_for "the settings page" grep -q 'window shows status T60, tab 4, tabs shown' "$err"
  dump
}

stop_program() {
  send_line exit
  wait_exit "$app"
  [ "$rc" = 0 ] || fail "exit gave $rc"
}

# Opens the language list and chooses in its drop-down with the arrow keys
# and Enter.
choose_language() {
  # Without a window manager nobody gives the focus back to the window when
  # a drop-down closes; a desktop's window manager would.
  xdotool search --limit 1 --name '^Tessaro$' windowfocus --sync
  # The pointer comes to the list from elsewhere, as a hand would bring it.
  xdotool mousemove 5 5
  sleep 0.3
  click 246
  sleep 0.5
  xdotool key --clearmodifiers "$@" Return
  sleep 0.5
  dump
}

# The window's texts in the language: tab titles, page title, the page's own.
expect_language() {
  local id=$1
  [ "$(state 246 data)" = "$id" ] || fail "the language list holds $(state 246 data), not $id"
  case "$(state 49 tabs)" in
    *"\"$(text_of "$id" 52)\""*"\"$(text_of "$id" 56)\""*) ;;
    *) fail "the tab titles are not in language $id: $(state 49 tabs)" ;;
  esac
  [ "$(state 39 text)" = "$(text_of "$id" 56)" ] || fail "the page title is '$(state 39 text)' in $id"
  [ "$(state 2442 text)" = "$(text_of "$id" 150)" ] || fail "the General card reads '$(state 2442 text)' in $id"
  [ "$(state 248 text)" = "$(text_of "$id" 153)" ] || fail "the restore button reads '$(state 248 text)' in $id"
}

# --- First start: the update check marks, languages switch, autostart. ---
start_program first
wait_for "the software check" grep -qx '/software/version' "$work/requests"
wait_for "the firmware check" grep -qx '/firmware/q700/version' "$work/requests"
for _ in $(seq 50); do
  dump
  [ "$(state 250 upgrade)" = 1 ] && [ "$(state 251 upgrade)" = 1 ] && break
  sleep 0.2
done
[ "$(state 250 upgrade)" = 1 ] || fail "a newer software version does not mark the button"
[ "$(state 251 upgrade)" = 1 ] || fail "a newer firmware does not mark the firmware button"
case "$(state 2452 text)" in *1.0.2*) ;; *) fail "the page does not say that 1.0.2 waits: '$(state 2452 text)'" ;; esac
case "$(state 2449 text)" in *1.02*1.03*) ;; *) fail "the firmware line reads '$(state 2449 text)'" ;; esac
grep -q '\.zip' "$work/requests" && fail "a package was downloaded without asking"
[ -e "$XDG_DATA_HOME/Tessaro Files/temp" ] && fail "the update folder was made without asking"
expect_language 1033

sleep 1
origin=$(sed -n 's/.*window open, 1280x720 at \([0-9-]*\),\([0-9-]*\).*/\1 \2/p' "$err" | head -1)
# shellcheck disable=SC2086  # the origin is two numbers
"$screenshot_tool" "$screenshot" $origin 1280 720 || fail "no screenshot"

choose_language Up
expect_language 2052
grep -qx 'LCID=2052' "$settings" || fail "settings.ini does not hold 2052"
choose_language Down Down
expect_language 1046
grep -qx 'LCID=1046' "$settings" || fail "settings.ini does not hold 1046"

click 247
sleep 0.5
dump
[ "$(state 247 check)" = 1 ] || fail "the autostart box is not ticked"
[ -f "$entry" ] || fail "no autostart entry"
desktop-file-validate "$entry" || fail "the autostart entry does not validate"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
[ "$exec_line" = "\"$(readlink -f "$program")\"" ] || fail "the entry starts $exec_line"
click 247
sleep 0.5
dump
[ "$(state 247 check)" = 0 ] || fail "the autostart box stays ticked"
[ ! -e "$entry" ] || fail "the autostart entry is still there"
stop_program

# --- An assignment of key A in the active profile. ---
active=$(sqlite3 "$database" 'SELECT profile FROM t_profile_data WHERE status = 1 LIMIT 1')
if [ -z "$active" ]; then
  sqlite3 "$database" "INSERT INTO t_profile_data(name, status, app, type) VALUES ('Profile 1', 1, '', 0)"
  active=$(sqlite3 "$database" 'SELECT profile FROM t_profile_data WHERE status = 1 LIMIT 1')
fi
sqlite3 "$database" "INSERT INTO t_key_macro_data(profile, fn_layer, key_code, layout_value,
  layout_desc, macro_type, macro_value, macro_value2, macro_value3, macro_desc)
  VALUES ($active, 0, 65, 0, '', 1, 66, 0, 0, 'B')"

# --- Second start: the choice kept; back to English; restore; reset. ---
start_program second
expect_language 1046
choose_language Up
expect_language 1033
grep -qx 'LCID=1033' "$settings" || fail "settings.ini does not hold 1033"
choose_language Down
expect_language 1046

click 248
sleep 0.5
dump
[ "$(state 32 text --window MessageBox)" = "$(text_of 1046 165)" ] || fail "no restore question"
# The open question follows a language change made while it waits (from the
# command line: the question holds the window, so the list cannot be reached).
"$program" language zh || fail "the language command failed"
dump
[ "$(state 32 text --window MessageBox)" = "$(text_of 2052 165)" ] ||
  fail "the open question reads '$(state 32 text --window MessageBox)' after the switch to 2052"
grep -qx 'LCID=2052' "$settings" || fail "settings.ini does not hold the command's 2052"
"$program" language 1046 || fail "the language command failed"
dump
[ "$(state 32 text --window MessageBox)" = "$(text_of 1046 165)" ] || fail "the question stays in 2052"
click 33 --window MessageBox
sleep 0.5
left=$(sqlite3 "$database" "SELECT COUNT(*) FROM t_key_macro_data WHERE profile = $active")
[ "$left" = 0 ] || fail "restore left $left assignments of the profile"
# Key A is the keyboard's own again: it passes through to the system.
before=$(grep -c ' PASS down A$' "$TESSARO_SIM_LOG" || true)
sim_keys "down A" "up A"
# (a function, so that wait_for counts again at every try)
a_passed() { [ "$(grep -c ' PASS down A$' "$TESSARO_SIM_LOG")" -gt "$before" ]; }
wait_for "key A to pass through" a_passed

dump
click 247
sleep 0.3
[ -f "$entry" ] || fail "no autostart entry before the reset"
printf 'exit_mode=1\n' >>"$settings"
cp "$TESSARO_SIM_LOG" "$TESSARO_SIM_LOG.before"
dump
click 249
sleep 0.5
dump
[ "$(state 32 text --window MessageBox)" = "$(text_of 1046 167)" ] || fail "no reset question"
click 33 --window MessageBox
wait_for "the reset report" sh -c "diff \"$TESSARO_SIM_LOG.before\" \"$TESSARO_SIM_LOG\" | grep -q 'MI_02 feature 07 F0'"
sleep 1
dump
[ "$(sqlite3 "$database" 'SELECT COUNT(*) FROM t_profile_data')" = 3 ] || fail "the new store has no three profiles"
[ "$(sqlite3 "$database" 'SELECT COUNT(*) FROM t_key_macro_data')" = 0 ] || fail "the new store has assignments"
grep -qx 'LCID=1033' "$settings" || fail "the reset kept the language"
grep -qx 'exit_mode=0' "$settings" || fail "the reset kept the close behaviour"
[ ! -e "$entry" ] || fail "the reset kept the autostart entry"
expect_language 1033
[ "$(state 247 check)" = 0 ] || fail "the autostart box is ticked after the reset"

# --- The update, confirmed: progress to 100, the installer runs, exit 0. ---
[ "$(state 250 upgrade)" = 1 ] || fail "the software button lost its mark"
click 250
sleep 0.5
dump
case "$(state 32 text --window MessageBox)" in *1.0.2*) ;; *) fail "no update question" ;; esac
grep -q '\.zip' "$work/requests" && fail "the package was downloaded before the yes"
click 33 --window MessageBox
seen=()
while kill -0 "$app" 2>/dev/null; do
  python3 "$uictl" dump "$socket" "$err" >"$work/dump" 2>/dev/null || break
  value=$(state 2459 progress 2>/dev/null || true)
  [ -n "$value" ] && seen+=("$value")
  sleep 0.1
done
wait_exit "$app"
[ "$rc" = 0 ] || fail "the program ended with $rc after starting the installer"
[ -s "$TESSARO_TEST_MARKER" ] || fail "the installer did not run"
grep -q 'Keyboard-Software-1.0.2.exe' "$TESSARO_TEST_MARKER" || fail "another program ran"
mapfile -t traced < <(sed -n 's/^tessaro: download progress \([0-9]*\)$/\1/p' "$err")
[ "${traced[-1]}" = 100 ] || fail "the progress shown ended at ${traced[-1]}"
previous=0
middle=no
for value in "${traced[@]}" "${seen[@]}"; do
  [ "$value" -gt 0 ] && [ "$value" -lt 100 ] && middle=yes
done
for value in "${traced[@]}"; do
  [ "$value" -ge "$previous" ] || fail "the progress went back from $previous to $value"
  previous=$value
done
[ "$middle" = yes ] || fail "no progress between 0 and 100 was shown"

# --- A hostile package: nothing outside the update folder, reported, still marked. ---
rm -f "$TESSARO_TEST_MARKER"
outside=$work/outside-$$
python3 - "$www/software/Keyboard-Software-1.0.2.zip" "$outside" <<'EOF'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w') as z:
    z.writestr('Keyboard-Software-1.0.2.exe', '#!/bin/sh\ntouch "$TESSARO_TEST_MARKER"\n')
    z.writestr('../../../escaped.txt', 'out')
    z.writestr(zipfile.ZipInfo(sys.argv[2]), 'absolute')
    link = zipfile.ZipInfo('link')
    link.external_attr = 0o120777 << 16
    z.writestr(link, '/etc/passwd')
EOF
start_program third
for _ in $(seq 50); do
  dump
  [ "$(state 250 upgrade)" = 1 ] && break
  sleep 0.2
done
click 250
sleep 0.5
dump
click 33 --window MessageBox
wait_for "the failure report" sh -c "python3 '$uictl' dump '$socket' '$err' | grep -q 'control 32 MText.*$(text_of 1033 189 | cut -c1-30)'"
kill -0 "$app" || fail "the program ended on a hostile package"
[ ! -e "$TESSARO_TEST_MARKER" ] || fail "a program of the hostile package ran"
[ ! -e "$outside" ] || fail "an absolute entry was written"
escaped=$(find "$work" -name escaped.txt -o -name link -type l | head -1)
[ -z "$escaped" ] || fail "the package wrote $escaped"
dump
click 33 --window MessageBox
sleep 0.5
dump
[ "$(state 250 upgrade)" = 1 ] || fail "the button is not marked after the failed update"
[ "$(state 250 shown)" = 1 ] || fail "the software button is gone after the failed update"
stop_program
echo "PASS"

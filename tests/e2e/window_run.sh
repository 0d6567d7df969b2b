#!/usr/bin/env bash
# tessaro on a private Xvfb: the window opens at 1280 by 720, finds the
# simulated keyboard (status T60, the key tab, the version query "07 FD",
# tasks 13 then 5), a second start hands over to it and exits 0, "exit" on the
# instance socket ends it cleanly with the tray icon removed; without a
# keyboard it shows T61 on the home page. What it shows is read back from the
# controls (the control dump) and from screenshots' pixels. A screenshot of
# the first run is written beside the build. Every process it starts is gone
# when it ends.
# Usage: window_run.sh <path of tessaro> <path of tessaro-screenshot> <screenshot.png>
set -euo pipefail

program=$1
screenshot_tool=$2
screenshot=$3
command -v Xvfb >/dev/null || { echo "Xvfb is missing: skipped"; exit 77; }
command -v python3 >/dev/null || { echo "python3 is missing: skipped"; exit 77; }
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"

start_xvfb
export TESSARO_TRACE=1

# line_of <file> <text>: the line number of the first line holding the text.
line_of() { grep -n -m1 -F "$2" "$1" | cut -d: -f1; }
# shoot <png> <stderr file>: a screenshot of the window the program opened.
shoot() {
  local origin
  origin=$(sed -n 's/.*window open, [0-9]*x[0-9]* at \([0-9-]*\),\([0-9-]*\).*/\1 \2/p' "$2" | head -1)
  # shellcheck disable=SC2086  # the origin is two numbers
  "$screenshot_tool" "$1" $origin 1280 720 || fail "no screenshot"
  [ -s "$1" ] || fail "the screenshot $1 is empty"
}
# count <png> <x0,y0,x1,y1> <low RRGGBB> <high RRGGBB>: pixels in that colour range.
count() { python3 "$uictl" count "$@" || fail "cannot read $1"; }

"$program" --simulate 2>"$work/first.err" &
first=$!
pids+=("$first")
wait_for "the window" grep -q 'window open' "$work/first.err"
wait_for "the keyboard on the key page" grep -q 'window shows status T60, tab 1, tabs shown' "$work/first.err"
wait_for "the version query" grep -qs ' MI_02 feature 07 FD' "$TESSARO_SIM_LOG"
wait_for "task 5" grep -q 'task 5$' "$work/first.err"
task13=$(line_of "$work/first.err" 'task 13')
task5=$(line_of "$work/first.err" 'task 5')
if [ -z "$task13" ] || [ "$task13" -ge "$task5" ]; then fail "tasks 13 and 5 did not run in that order"; fi
wait_for "the instance socket" test -S "$socket"

# What the controls hold: the window's size, the key page shown under the
# tab strip and its title, the status line.
err=$work/first.err
dump
[ "$(python3 "$uictl" rect "$work/dump" 30)" = "0,0,1280,720" ] || fail "the window is not 1280 by 720"
[ "$(state 55 text)" = "Keyboard connected" ] || fail "the status line reads '$(state 55 text)'"
[ "$(state 49 shown)" = 1 ] || fail "the tab strip is hidden"
[ "$(state 51 shown)" = 1 ] || fail "the key page is not shown"
[ "$(state 50 shown)" = 0 ] || fail "the home page is still shown"
[ "$(state 39 text)" = "Key Assignment" ] || fail "the page title reads '$(state 39 text)'"

# The screenshot once the window has painted what it shows: what reached the
# screen, not what the window meant to show.
sleep 1
shoot "$screenshot" "$work/first.err"
[ "$(python3 "$uictl" size "$screenshot")" = "1280 720" ] || fail "the screenshot is not 1280 by 720"
# The selected tab carries the orange accent; the home tab above it does not.
[ "$(count "$screenshot" 1,141,79,221 C83C00 FFBE5A)" -gt 50 ] || fail "the key tab is not drawn selected"
[ "$(count "$screenshot" 1,60,79,140 C83C00 FFBE5A)" = 0 ] || fail "the home tab is drawn selected"
# The page title is drawn in light text.
[ "$(count "$screenshot" "$(python3 "$uictl" rect "$work/dump" 39)" AAAAAA FFFFFF)" -gt 100 ] ||
  fail "no page title on the screen"

rc=0
"$program" --simulate 2>"$work/second.err" || rc=$?
[ "$rc" = 0 ] || fail "second start exited $rc"
kill -0 "$first" 2>/dev/null || fail "the first instance ended on the second start"
wait_for "the first instance to hear the second" grep -q 'asked to show the window' "$work/first.err"
grep -q 'window open' "$work/second.err" && fail "the second start opened a window"

send_line exit
wait_exit "$first"
[ "$rc" = 0 ] || fail "exit through the socket gave $rc"
grep -q 'window closed, tray icon removed' "$work/first.err" || fail "the tray icon was not removed"
[ ! -e "$socket" ] || fail "the socket outlived the program"
grep -q '^LCID=' "$XDG_CONFIG_HOME/Tessaro/settings.ini" || fail "settings.ini holds no LCID"

# No keyboard: the real HID stack finds none of ours; only the virtual device
# and the key filter are simulated.
TESSARO_SIMULATE=input,audio,screen,tray,net "$program" 2>"$work/third.err" &
third=$!
pids+=("$third")
wait_for "the home page without a keyboard" grep -q 'window shows status T61' "$work/third.err"
wait_for "the instance socket" test -S "$socket"
err=$work/third.err
dump
[ "$(state 55 text)" = "No keyboard detected" ] || fail "the status line reads '$(state 55 text)'"
[ "$(state 55 shown)" = 1 ] || fail "the status line is hidden"
[ "$(state 49 shown)" = 0 ] || fail "the tab strip shows without a keyboard"
[ "$(state 51 shown)" = 0 ] || fail "the key page shows without a keyboard"
sleep 1
shoot "$work/home.png" "$work/third.err"
# The status line is drawn in red.
[ "$(count "$work/home.png" "$(python3 "$uictl" rect "$work/dump" 55)" C00000 FF4040)" -gt 100 ] ||
  fail "no status line on the screen"
[ "$(count "$work/home.png" 1,141,79,221 C83C00 FFBE5A)" = 0 ] || fail "a tab is drawn without a keyboard"
kill -TERM "$third"
wait_exit "$third"
[ "$rc" = 0 ] || fail "SIGTERM gave $rc"
echo "PASS"

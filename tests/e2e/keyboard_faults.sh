#!/usr/bin/env bash
# The simulated keyboard pulled out and put back, and its reports made to
# fail, with the real window on a private Xvfb:
# - pulled out as soon as a light write, a custom colour upload and a reset
#   (settings page) have been clicked, while their busy dialog is up: the
#   program keeps running, the busy dialog closes and the window shows no
#   keyboard; put back, the keyboard is found again and a light change
#   reaches it;
# - "fail 1": the light write that meets the failure does not reach the
#   keyboard, the window says so once the busy dialog has closed, and the
#   next change reaches the keyboard.
# Usage: keyboard_faults.sh <path of tessaro>
set -euo pipefail

program=$1
for tool in Xvfb python3 xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"
layout=$TESSARO_DATA_DIR/layouts/norvik_q700.xml

start_light_page "$program"
app=${pids[-1]}
settle
# Held open, so that a line reaches the program a moment after a click.
exec 7>"$TESSARO_SIM_KEYS"

count() { grep -c -- "$1" "$2" || true; }
found() { count 'detection: keyboard found' "$err"; }
gone() { count 'detection: no keyboard' "$err"; }
key_pages() { count 'task 5$' "$err"; }
light_reports() { count ' MI_02 feature 07 F7' "$TESSARO_SIM_LOG"; }
lost_reports() { count ' LOST MI_' "$TESSARO_SIM_LOG"; }
# more <function> <n>: true once the function counts more than n (for wait_for).
more() { [ "$("$1")" -gt "$2" ]; }

# light_change: the other of the first two modes (wave, breathing: the
# keyboard runs both itself) clicked in the list; its report reaches the
# keyboard.
row=0
light_change() {
  local before
  before=$(light_reports)
  row=$((1 - row))
  click 71 --at 90,$((32 * row + 16))
  wait_for "a light report" more light_reports "$before"
  settle
}

# pull_out <what> <control> [uictl options]: the control clicked and the
# cable pulled at once, while the work the click asked for runs; then put
# back, and the light page works again.
pull_out() {
  local what=$1 removals lost_before found_before pages_before x y
  shift
  read -r x y < <(python3 "$uictl" centre "$work/dump" "$@")
  xdotool mousemove --sync $((x - 1)) $((y - 1)) mousemove --sync "$x" "$y"
  removals=$(gone)
  lost_before=$(lost_reports)
  found_before=$(found)
  pages_before=$(key_pages)
  xdotool click 1
  echo unplug >&7
  wait_for "the removal during $what" more gone "$removals"
  settle
  kill -0 "$app" 2>/dev/null || fail "the program ended when the keyboard went during $what"
  grep -q 'window shows status T61, tab 0, tabs hidden' "$err" || fail "the window does not show the keyboard gone"
  # How far the work got depends on when the line arrived; the log tells.
  echo "$what: $(($(lost_reports) - lost_before)) reports lost"
  sim_keys plug
  wait_for "the keyboard again after $what" more found "$found_before"
  wait_for "the key page again" more key_pages "$pages_before"
  dump
  click 49 --at 40,280
  wait_for "the light page" light_page_shown
  settle
  light_change
}

light_change

# A light write.
row=$((1 - row))
pull_out "a light write" 71 --at 90,$((32 * row + 16))

# A custom colour upload: the custom mode, red, key Q painted.
click 71 --at 90,$((32 * 9 + 16))
settle
click 127
settle
q=$(python3 - "$layout" <<'PY'
import sys, xml.etree.ElementTree as ET
for key in ET.parse(sys.argv[1]).iter('key'):
    if int(key.get('code'), 0) == 0x51:
        x, y, w, h = map(int, key.get('rect').split('#'))
        print(f'{x + w // 2},{y + h // 2}')
PY
)
pull_out "a custom colour upload" 72 --at "$q"

# A reset, confirmed on the settings page.
click 49 --at 40,579
sleep 1
dump
click 249
sleep 0.5
dump
pull_out "a reset" 33 --window MessageBox

# One failing report: the write is lost, the user is told, the next one arrives.
sim_keys "fail 1"
before=$(light_reports)
lost_before=$(lost_reports)
row=$((1 - row))
click 71 --at 90,$((32 * row + 16))
wait_for "the failed report" more lost_reports "$lost_before"
settle
[ "$(light_reports)" = "$before" ] || fail "the failed report reached the keyboard"
notice=$(sed -n 's/^368=//p' "$TESSARO_DATA_DIR/language/1033.lan")
[ "$(state 32 text --window MessageBox)" = "$notice" ] || fail "no notice of the failed write: '$(state 32 text --window MessageBox)'"
click 33 --window MessageBox
sleep 0.5
dump
light_change

send_line exit
wait_exit "$app"
[ "$rc" = 0 ] || fail "exit gave $rc"
echo "PASS"

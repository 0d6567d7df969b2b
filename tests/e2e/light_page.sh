#!/usr/bin/env bash
# The light page in the real window with the simulated keyboard: each light
# mode chosen in the list becomes the active mode in the store and, unless the
# PC runs it (music, screen), writes its light setting, byte for byte as the
# second command set has it; brightness, speed, direction and a palette colour
# write their changed bytes; a drag of the brightness slider stores and writes
# where it was let go; keys painted in the custom mode upload their positions
# and colours, and each custom slot keeps what was painted in it. Writes the
# README's screenshot of the page.
# Usage: light_page.sh <path of tessaro> <path of tessaro-screenshot> <screenshot.png>
set -euo pipefail

program=$1
screenshot_tool=$2
screenshot=$3
for tool in Xvfb python3 xdotool sqlite3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"
layout=$TESSARO_DATA_DIR/layouts/norvik_q700.xml

start_light_page "$program"
db=$(find "$XDG_DATA_HOME" -name '*_data_v1.db' | head -1)
[ -n "$db" ] || fail "no database"

sql() { sqlite3 "$db" "$1"; }
light_reports() { grep -c ' MI_02 feature 07 F7' "$TESSARO_SIM_LOG" || true; }
last_light() { grep ' MI_02 feature 07 F7' "$TESSARO_SIM_LOG" | tail -1 | cut -d' ' -f4-; }
# The light setting report of the active mode as the second command set
# builds it: 07 F7, mode - 1, colour index, direction, speed and brightness
# counted from 1, the custom slot; red, green and blue in place of direction,
# speed and slot for the RGB mode (4); speed as stored for mode 9.
expected_light() {
  sql "select mode, colorindex, direction, speed, brightness, color_value, config_func
       from t_light_data where profile = 1 and status = 1" |
    python3 -c '
import sys
mode, index, direction, speed, brightness, colour, func = map(int, sys.stdin.read().split("|"))
slot = int(sys.argv[1]) if func & 0x100 else 0
one = lambda v: 0 if v == 0 else v - 1
b = [0x07, 0xF7, mode - 1, index, direction, one(speed), one(brightness), slot]
if mode == 4:
    b[4], b[5], b[7] = colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF
if mode == 9:
    b[3], b[4], b[5] = index, direction, speed
print(" ".join("%02X" % (v & 0xFF) for v in b))' "${1:-1}"
}
# wait_light <count before> [slot]: a new light report, and it is what the
# stored setting says.
more_lights() { [ "$(light_reports)" -gt "$1" ]; }
active_mode_is() { [ "$(sql "select mode from t_light_data where profile = 1 and status = 1")" = "$1" ]; }
wait_light() {
  wait_for "a light setting report" more_lights "$1"
  settle
  [ "$(last_light)" = "$(expected_light "${2:-1}")" ] ||
    fail "the keyboard got '$(last_light)', the store says '$(expected_light "${2:-1}")'"
}

settle

# Every mode of the layout, chosen in the list.
rows=$(state 71 rows)
count=$(python3 -c 'import sys; print(len(sys.argv[1].strip("[]").split(",")))' "$rows")
[ "$count" = 12 ] || fail "the list shows $count modes: $rows"
for ((i = 0; i < count; i++)); do
  mode=$(python3 -c 'import sys; print(sys.argv[1].strip("[]").split(",")[int(sys.argv[2])].split("|")[1])' "$rows" "$i")
  before=$(light_reports)
  click 71 --at 90,$((32 * i + 16))
  wait_for "mode $mode active" active_mode_is "$mode"
  func=$(sql "select config_func from t_light_data where profile = 1 and mode = $mode")
  if (((func & 0x600) != 0)); then
    sleep 0.5
    [ "$(light_reports)" = "$before" ] || fail "mode $mode (run by the PC) was written to the keyboard"
    settle
  else
    wait_light "$before"
  fi
  [ "$(state 71 sel)" = "$i" ] || fail "row $i is not selected"
done

# Wave: brightness, speed, direction and a palette colour each write their bytes.
click 71 --at 90,16
settle
field() { sql "select $1 from t_light_data where profile = 1 and mode = 1"; }
before=$(light_reports)
click 75 --at 60,18 # the slider is 4 wide: a fifth of 230 pixels a step
wait_light "$before"
[ "$(field brightness)" = 1 ] || fail "brightness $(field brightness), not 1"
[ "$(last_light | cut -d' ' -f7)" = 00 ] || fail "brightness byte of '$(last_light)'"
before=$(light_reports)
click 77 --at 200,18
wait_light "$before"
[ "$(field speed)" = 4 ] || fail "speed $(field speed), not 4"
[ "$(last_light | cut -d' ' -f6)" = 03 ] || fail "speed byte of '$(last_light)'"
before=$(light_reports)
click 79
wait_light "$before"
[ "$(field direction)" = 1 ] || fail "left stores direction $(field direction)"
[ "$(state 79 check)$(state 80 check)" = 10 ] || fail "left is not the one selected"
before=$(light_reports)
click 87
wait_light "$before"
[ "$(field colorindex)" = 3 ] || fail "the third colour stores index $(field colorindex)"
[ "$(last_light | cut -d' ' -f4)" = 03 ] || fail "colour byte of '$(last_light)'"

# A drag across the brightness slider, let go at the second step.
read -r x y < <(python3 "$uictl" centre "$work/dump" 75 --at 20,18)
before=$(light_reports)
xdotool mousemove --sync "$x" "$y" mousedown 1
for dx in 40 80 120 160 200 240 200 150 100; do xdotool mousemove --sync $((x + dx - 20)) "$y"; done
xdotool mouseup 1
wait_light "$before"
[ "$(field brightness)" = 2 ] || fail "the drag stored brightness $(field brightness), not 2"
[ "$(state 75 pos)" = 2 ] || fail "the slider shows $(state 75 pos) after the drag"
[ "$(last_light | cut -d' ' -f7)" = 01 ] || fail "the last report '$(last_light)' is not brightness 2"

# The screenshot of the page as the mockup shows it.
sleep 0.5
origin=$(sed -n 's/.*window open, 1280x720 at \([0-9-]*\),\([0-9-]*\).*/\1 \2/p' "$err" | head -1)
# shellcheck disable=SC2086  # the origin is two numbers
"$screenshot_tool" "$screenshot" $origin 1280 720 || fail "no screenshot"

# Custom: three keys painted red upload their positions in red.
custom_row=$(python3 -c 'import sys; print([r.split("|")[1] for r in sys.argv[1].strip("[]").split(",")].index("10"))' "$rows")
click 71 --at 90,$((32 * custom_row + 16))
settle
[ "$(state 72 mode)" = 103 ] || fail "the custom mode does not paint"
click 127 # red among the default colours
settle
# key_rect <code>: the key's centre on the picture, from the layout.
key_at() {
  python3 - "$layout" "$1" <<'PY'
import sys, xml.etree.ElementTree as ET
for key in ET.parse(sys.argv[1]).iter('key'):
    if int(key.get('code'), 0) == int(sys.argv[2], 0):
        x, y, w, h = map(int, key.get('rect').split('#'))
        print(f'{x + w // 2},{y + h // 2}')
PY
}
slot_of() {
  python3 - "$layout" "$1" <<'PY'
import sys, xml.etree.ElementTree as ET
for key in ET.parse(sys.argv[1]).iter('key'):
    if int(key.get('code'), 0) == int(sys.argv[2], 0):
        print(key.get('key_index'))
PY
}
uploads() { grep -c ' output 00 8B' "$TESSARO_SIM_LOG" || true; }
uploaded_since() { [ "$(uploads)" -ge $(($1 + 8)) ]; }
paint() {
  local before
  for code in "$@"; do
    before=$(uploads)
    click 72 --at "$(key_at "$code")"
    wait_for "the custom colours upload" uploaded_since "$before"
    settle
  done
}
paint 0x51 0x57 0x45 # Q W E
# The last upload: eight reports of 60 bytes (20 in the last) from offset 0.
grep ' output 00 8B' "$TESSARO_SIM_LOG" | tail -8 | python3 -c '
import sys
data = bytearray()
for line in sys.stdin:
    b = [int(v, 16) for v in line.split()[3:]]
    data += bytes(b[5:5 + b[2]])
red = sorted(i // 4 for i in range(0, len(data), 4) if data[i:i + 4] == bytes([255, 0, 0, 255]))
print(" ".join(map(str, red)))' >"$work/red"
expected=$(for code in 0x51 0x57 0x45; do slot_of "$code"; done | sort -n | tr '\n' ' ' | sed 's/ $//')
[ "$(cat "$work/red")" = "$expected" ] || fail "red positions '$(cat "$work/red")', not '$expected'"
[ "$(sql "select count(*) from t_key_light_data where light_id = 128 and key_rgb = 255")" = 3 ] ||
  fail "the store does not hold three red keys"

# Slots: slot 2 painted, slot 1 chosen, slot 2 chosen again shows slot 2's keys.
red_keys() { state 72 colors | tr -d '[]' | tr ',' '\n' | grep ':0000ff$' | cut -d: -f1 | sort -n | tr '\n' ' '; }
# choose_slot <n>: the slot list opened and its row n clicked; the list opens
# 2 pixels below the box, its rows 30 pixels high after a 6-pixel frame.
choose_slot() {
  click 110
  sleep 0.5
  click 110 --at 40,$((32 + 2 + 6 + 30 * ($1 - 1) + 15))
  settle
  [ "$(state 110 sel)" = $(($1 - 1)) ] || fail "slot $1 is not chosen"
}
choose_slot 2
[ -z "$(red_keys)" ] || fail "slot 2 starts with red keys: $(red_keys)"
paint 0x52 0x54 # R T
choose_slot 1
[ "$(red_keys)" = "69 81 87 " ] || fail "slot 1 shows '$(red_keys)'"
choose_slot 2
[ "$(red_keys)" = "82 84 " ] || fail "slot 2 shows '$(red_keys)'"

send_line exit
echo "PASS"

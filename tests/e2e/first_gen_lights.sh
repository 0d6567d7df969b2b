#!/usr/bin/env bash
# The lights of a first-generation keyboard, which the PC computes: the
# simulated K310 alone, the real window, real sound from a private PulseAudio
# and the real screen of Xvfb. The light page lists the layout's modes; in the
# music mode the key colours of the spectrum picture go out on the stream
# interface once a refresh period while a tone plays, they follow the tone,
# and the preview shows one of the frames sent; in the screen-sync mode, with
# a red window over the left half of the screen, the keys of the left half
# stream red and those of the right half do not, in the stream and the preview;
# and with a red strip left of the program's window the preview's outlines
# turn red on the screen, on the left of the keyboard picture only.
# Only the K310's store file is made.
# Usage: first_gen_lights.sh <path of tessaro> <path of tessaro-colour-window>
#        <path of tessaro-screenshot>
set -euo pipefail

program=$1
colour_window=$2
screenshot_tool=$3
for tool in Xvfb python3 xdotool pulseaudio pacat pactl; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"
layout=$TESSARO_DATA_DIR/layouts/norvik_k310.xml
stream_frames=$(dirname "$0")/stream_frames.py
export TESSARO_SIMULATE_MODELS=101

start_pulse
square 16000 40 "$work/low.raw" 200
square 16000 40 "$work/high.raw" 3000
start_light_page "$program"
# The K310 is served from the start: its store file is made, and none for
# the Q700, which is not plugged in.
db_folder=$XDG_DATA_HOME/"Tessaro Files"/db
[ -f "$db_folder/Norvik K310_data_v1.db" ] || fail "no store file for the K310"
[ ! -e "$db_folder/Norvik Q700-RGB_data_v1.db" ] || fail "a store file was made for the Q700"

# The list holds the layout's modes, in its order.
listed=$(python3 -c 'import sys; print(" ".join(r.split("|")[1] for r in sys.argv[1].strip("[]").split(",")))' "$(state 71 rows)")
expected=$(grep -o '<info name="[0-9]*" mode="[0-9]*"' "$layout" | sed 's/.*mode="\([0-9]*\)"/\1/' | tr '\n' ' ' | sed 's/ $//')
[ "$listed" = "$expected" ] || fail "the list shows modes '$listed', the layout has '$expected'"
# choose <mode>: its row of the list, clicked.
choose() {
  local row
  row=$(python3 -c 'import sys; print([r.split("|")[1] for r in sys.argv[1].strip("[]").split(",")].index(sys.argv[2]))' "$(state 71 rows)" "$1")
  click 71 --at 90,$((32 * row + 16))
}
mode_of() { grep -o "<info name=\"[0-9]*\" mode=\"[0-9]*\" attribute=\"$1\"" "$layout" | sed 's/.*mode="\([0-9]*\)".*/\1/'; }

frames() { python3 "$stream_frames" "$TESSARO_SIM_LOG" MI_03:101 "${1:-0}"; }
frame_count() { frames | wc -l; }
more_frames() { [ "$(frame_count)" -ge "$1" ]; }
# period_from <frame>: the median time between the frames after it, in ms.
period_from() {
  frames "$1" | python3 -c '
import sys
times = [int(line.split()[0]) for line in sys.stdin]
gaps = sorted(b - a for a, b in zip(times, times[1:]))
print(gaps[len(gaps) // 2] if gaps else -1)'
}
# lit_from <frame>: the light positions lit in most of the frames after it.
lit_from() {
  frames "$1" | python3 -c '
import collections, sys
lines = sys.stdin.read().splitlines()
counts = collections.Counter(w.split("=")[0] for line in lines for w in line.split()[1:])
print(" ".join(sorted((p for p, n in counts.items() if 2 * n > len(lines)), key=int)))'
}
# Frames at the refresh period, 33 ms at start: a frame's own sending time
# does not stretch it.
check_period() {
  local period
  period=$(period_from "$1")
  echo "$2: a frame every $period ms"
  ((period >= 30 && period <= 38)) || fail "$2 frames come every $period ms, not every 33"
}

# lit_while <raw file>: the keys lit while it plays, after the first 1.5 s
# settled the capture; the first tone also shows the frames' period.
lit_while() {
  play "$1"
  local tone=$player
  sleep 1.5
  mark=$(frame_count)
  wait_for "music frames" more_frames $((mark + 40))
  [ "$1" != "$work/low.raw" ] || check_period "$mark" music >&2
  lit_from "$mark"
  kill "$tone"
}

# Music: the spectrum picture follows the tone.
choose "$(mode_of 512)"
low=$(lit_while "$work/low.raw")
high=$(lit_while "$work/high.raw")
echo "lit at 200 Hz: $low"
echo "lit at 3 kHz: $high"
{ [ -n "$low" ] && [ -n "$high" ]; } || fail "a tone lights no key"
[ "$low" != "$high" ] || fail "the keys lit do not change with the tone"

# The music level goes out once a frame, right after the frame's last stream
# report: the worker sends it in the same wake-up, never between a frame's
# reports.
levels_after_frames=$(python3 -c '
import sys
lines = [l.split() for l in open(sys.argv[1])]
def stream(w, mid_frame=False):
    if len(w) < 8 or w[1] != "MI_03:101" or w[2] != "output" or w[4] != "F1":
        return False
    return not mid_frame or (int(w[6], 16) | int(w[7], 16) << 8) != 0
after = inside = 0
for before, line, following in zip(lines, lines[1:], lines[2:]):
    if " ".join(line[2:8]) != "feature 07 23 45 67 89":
        continue
    after += stream(before)
    inside += stream(before) and stream(following, mid_frame=True)
print(after, inside)' "$TESSARO_SIM_LOG")
read -r level_after level_inside <<<"$levels_after_frames"
echo "level reports right after a stream report: $level_after, of them inside a frame: $level_inside"
((level_after >= 40 && level_inside == 0)) ||
  fail "the level reports do not follow the frames ($level_after after, $level_inside inside)"

# The preview shows a streamed spectrum frame, key for key: while the tone
# plays, what the picture holds equals one of the frames sent around the dump.
play "$work/high.raw"
tone=$player
sleep 1.5
mark=$(frame_count)
dump
wait_for "music frames" more_frames $((mark + 10))
kill "$tone"
# (The picture may lag the stream under load: every frame of the two seconds
# before the dump counts.)
python3 - "$layout" "$(state 72 colors)" "$(frames $((mark > 60 ? mark - 60 : 0)))" <<'PY' ||
import re, sys
layout, shown, sent = open(sys.argv[1]).read(), sys.argv[2].strip('[]').split(','), sys.argv[3]
# The preview's colours are 0x00BBGGRR by key code; the frames RRGGBB by light position.
preview = {int(v): int(c, 16) for v, c in (w.split(':') for w in shown if w)}
keys = [(int(code, 16), int(index)) for code, index in
        re.findall(r'<key code="0x([0-9A-F]+)"[^>]*key_index="(\d+)"', layout)]
def rgb(bgr):
    return (bgr & 0xFF) << 16 | (bgr & 0xFF00) | bgr >> 16 & 0xFF
shown_by_position = {index: rgb(preview.get(code, 0)) for code, index in keys}
if not any(shown_by_position.values()):
    sys.exit('the preview shows no key lit while the tone plays')
for line in sent.splitlines():
    frame = {int(p): int(c, 16) for p, c in (w.split('=') for w in line.split()[1:])}
    if all(frame.get(index, 0) == colour for index, colour in shown_by_position.items()):
        sys.exit(0)
sys.exit('the preview matches none of the %d frames sent around it' % len(sent.splitlines()))
PY
  fail "the preview does not show the streamed spectrum"

# Screen sync: a red window over the left half of the 1920-pixel screen.
choose "$(mode_of 1024)"
"$colour_window" 0 0 960 1080 FF0000 >"$work/window.out" 2>"$work/window.err" &
pids+=("$!")
wait_for "the red window" grep -q shown "$work/window.out"
sleep 0.5
mark=$(frame_count)
wait_for "screen frames" more_frames $((mark + 20))
check_period "$mark" screen
last=$(frames "$mark" | tail -1)
# Each key's grid column and light position, from the layout: the grid's 17
# columns lie over 18 screen cells, so columns 0 to 7 lie under the red half
# and 10 to 16 beside it.
python3 - "$layout" "$last" <<'PY' || fail "the screen's colours did not reach the keys: $last"
import re, sys
layout, frame = open(sys.argv[1]).read(), sys.argv[2].split()[1:]
colours = {int(p): int(c, 16) for p, c in (w.split('=') for w in frame)}
red_keys = other_keys = 0
for position, column in re.findall(r'key_index="(\d+)" row_col="\d,(\d+)"', layout):
    colour = colours.get(int(position), 0)
    red = colour >> 16 >= 0xC0 and (colour >> 8 & 0xFF) < 0x40 and (colour & 0xFF) < 0x40
    if int(column) <= 7 and not red:
        sys.exit('key %s in column %s streams %06X, not red' % (position, column, colour))
    if int(column) >= 10 and red:
        sys.exit('key %s in column %s streams red' % (position, column))
    red_keys += int(column) <= 7
    other_keys += int(column) >= 10
print('%d keys stream red, %d keys beside the window do not' % (red_keys, other_keys))
PY

# The preview picture shows what the keys are sent: red under the window.
dump
python3 - "$layout" "$(state 72 colors)" <<'PY' || fail "the preview does not show the screen's colours"
import re, sys
layout, shown = open(sys.argv[1]).read(), sys.argv[2].strip('[]').split(',')
colours = {int(v): int(c, 16) for v, c in (w.split(':') for w in shown)}
for code, column in re.findall(r'code="0x([0-9A-F]+)".*?row_col="\d,(\d+)"', layout):
    colour = colours.get(int(code, 16), 0)  # 0x00BBGGRR
    red = (colour & 0xFF) >= 0xC0 and (colour >> 8 & 0xFF) < 0x40 and colour >> 16 < 0x40
    if (int(column) <= 7 and not red) or (int(column) >= 10 and red):
        sys.exit('key %s in column %s shows %06X' % (code, column, colour))
PY

# What the screen shows of the preview: once the red window is gone no outline
# is red; then a red strip beside the program's window (which must not cover
# the picture) reddens the outlines of the keys of the first columns, and the
# picture's right half keeps none.
kill "${pids[-1]}"
origin=$(sed -n 's/.*window open, 1280x720 at \([0-9-]*\),\([0-9-]*\).*/\1 \2/p' "$err" | head -1)
read -r left top <<<"$origin"
[ "$left" -ge 200 ] || fail "the window at $origin leaves no room for a strip beside it"
IFS=, read -r x0 y0 x1 y1 <<<"$(python3 "$uictl" rect "$work/dump" 72)"
# left_red, right_red: the red pixels of either half of the picture on the screen.
count_red() {
  "$screenshot_tool" "$work/picture.png" $((left + x0)) $((top + y0)) $((x1 - x0)) $((y1 - y0)) ||
    fail "no screenshot"
  local half=$(((x1 - x0) / 2)) height=$((y1 - y0))
  left_red=$(python3 "$uictl" count "$work/picture.png" "0,0,$half,$height" F00000 FF1010)
  right_red=$(python3 "$uictl" count "$work/picture.png" "$half,0,$((x1 - x0)),$height" F00000 FF1010)
}
no_red() { count_red && [ "$left_red" -eq 0 ] && [ "$right_red" -eq 0 ]; }
red_on_the_left() { count_red && [ "$left_red" -gt 100 ] && [ "$right_red" -eq 0 ]; }
# A grab and two counts take a while: 40 of them, not wait_for's 300.
wait_for_picture() {
  for _ in $(seq 40); do "$2" && return 0; sleep 0.2; done
  fail "the picture shows $left_red red pixels on its left, $right_red on its right: not $1"
}
wait_for_picture "no red outline once the red window is gone" no_red
"$colour_window" 0 0 "$left" 1080 FF0000 >"$work/strip.out" 2>"$work/strip.err" &
pids+=("$!")
wait_for "the red strip" grep -q shown "$work/strip.out"
wait_for_picture "red outlines on the left only" red_on_the_left
echo "the picture shows $left_red red pixels on its left, $right_red on its right"

send_line exit
echo "PASS"

#!/usr/bin/env bash
# The music light with real sound: a private PulseAudio with a null output,
# tessaro --simulate taking its sound from that output's monitor. In the music
# mode a tone played into the output makes level reports that rise with its
# loudness and fall to the floor in silence; choosing another mode stops them.
# Usage: light_music.sh <path of tessaro>
set -euo pipefail

program=$1
for tool in Xvfb python3 xdotool pulseaudio pacat pactl; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"

start_pulse
square 4000 4 "$work/quiet.raw"
square 16000 4 "$work/loud.raw"

start_light_page "$program"

levels() { grep -c ' feature 07 23 45 67 89' "$TESSARO_SIM_LOG" || true; }
# typical_level <from report>: the median level of the reports after it.
typical_level() {
  grep ' feature 07 23 45 67 89' "$TESSARO_SIM_LOG" | tail -n +$(($1 + 1)) | python3 -c '
import sys
levels = sorted(int(line.split()[-1], 16) for line in sys.stdin)
print(levels[(len(levels) - 1) // 2] if levels else -1)'
}
more_levels() { [ "$(levels)" -gt "$1" ]; }

music_row=$(python3 -c 'import sys; print([r.split("|")[1] for r in sys.argv[1].strip("[]").split(",")].index("11"))' "$(state 71 rows)")
click 71 --at 90,$((32 * music_row + 16))
wait_for "level reports" more_levels 0
grep -q ' feature 07 23 45 67 89 01 00 ' "$TESSARO_SIM_LOG" || fail "the level reports do not carry source option 1 and colour 0"

# level_of <raw file or "silence">: the typical level while it plays, after
# the first 1.5 s have settled the capture.
level_of() {
  [ "$1" = silence ] || play "$1"
  sleep 1.5
  local mark
  mark=$(levels)
  sleep 1.5
  typical_level "$mark"
  [ "$1" = silence ] || wait "$player" || true
}
quiet=$(level_of "$work/quiet.raw")
loud=$(level_of "$work/loud.raw")
sleep 1
silent=$(level_of silence)
echo "levels: quiet $quiet, loud $loud, silent $silent"
# The level is the sample's high byte times the gain, 2.0 at the gain
# slider's 100: 4000 gives 30, 16000 gives 124.
((quiet >= 25 && quiet <= 35)) || fail "the quiet tone gives level $quiet"
((loud >= 115 && loud <= 130)) || fail "the loud tone gives level $loud"
[ "$silent" = 0 ] || fail "silence gives level $silent"

# Another mode: the level reports stop.
click 71 --at 90,16
sleep 1
mark=$(levels)
sleep 1
[ "$(levels)" = "$mark" ] || fail "level reports go on after leaving the music mode"

send_line exit
echo "PASS"

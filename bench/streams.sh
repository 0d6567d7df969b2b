#!/usr/bin/env bash
# The colour streams of a first-generation keyboard in the running program:
# the simulated K310, the real window on a private Xvfb, real sound from a
# private PulseAudio playing a tone, the real screen. For the music mode, the
# screen-sync mode (a red window over the left half of the screen, then also
# the right half changing colour every 33 ms) and music with the window closed
# it lets the stream run for 60 s and prints the frames sent, their period
# (median, 95th percentile and longest gap from the simulation log's time
# stamps) and the CPU the program, and for screen sync the X server, took
# meanwhile, in percent of one core (/proc/<pid>/stat). The simulation log
# goes to /dev/shm when it can.
# Usage: bench/streams.sh [<tessaro> [<tessaro-colour-window>]]
#   defaults: the release build, build/release/bin/; STREAM_SECONDS=60
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/release/bin/tessaro}
colour_window=${2:-$root/build/release/bin/tessaro-colour-window}
seconds=${STREAM_SECONDS:-60}
export TESSARO_DATA_DIR=${TESSARO_DATA_DIR:-$(dirname "$program")}
for tool in Xvfb python3 xdotool pulseaudio pacat pactl; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done
# shellcheck source=tests/e2e/common.sh
source "$root/tests/e2e/common.sh"
stream_frames=$root/tests/e2e/stream_frames.py
export TESSARO_SIMULATE_MODELS=101
# The simulation log, from which the frames are read, is the benchmark's
# probe and not the program's work (a real keyboard writes no log): it is
# kept in memory where there is a tmpfs, so a disk's journal is not counted.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  log_dir=$(mktemp -d /dev/shm/tessaro-streams-XXXXXX)
  export TESSARO_SIM_LOG=$log_dir/sim.log
  trap 'rm -rf "$log_dir"; cleanup' EXIT
fi

start_pulse
square 16000 $((seconds + 30)) "$work/tone.raw" 440
start_light_page "$program"
program_pid=${pids[-1]}
xvfb_pid=${pids[-2]}

frame_count() { python3 "$stream_frames" "$TESSARO_SIM_LOG" MI_03:101 | wc -l; }
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
choose() {
  local row
  row=$(python3 -c 'import sys; print([r.split("|")[1] for r in sys.argv[1].strip("[]").split(",")].index(sys.argv[2]))' "$(state 71 rows)" "$1")
  click 71 --at 90,$((32 * row + 16))
}
mode_of() {
  grep -o "<info name=\"[0-9]*\" mode=\"[0-9]*\" attribute=\"$1\"" \
    "$TESSARO_DATA_DIR/layouts/norvik_k310.xml" | sed 's/.*mode="\([0-9]*\)".*/\1/'
}

# measure <what>: the stream as it runs now, for $seconds.
measure() {
  sleep 3
  local mark program_before xvfb_before
  mark=$(frame_count)
  program_before=$(ticks "$program_pid")
  xvfb_before=$(ticks "$xvfb_pid")
  sleep "$seconds"
  local program_after xvfb_after
  program_after=$(ticks "$program_pid")
  xvfb_after=$(ticks "$xvfb_pid")
  python3 "$stream_frames" "$TESSARO_SIM_LOG" MI_03:101 "$mark" >"$work/frames"
  python3 - "$1" "$seconds" "$(getconf CLK_TCK)" \
    "$program_before" "$program_after" "$xvfb_before" "$xvfb_after" "$work/frames" <<'PY'
import sys
what, seconds, tck = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
p0, p1, x0, x1 = map(float, sys.argv[4:8])
times = [int(line.split()[0]) for line in open(sys.argv[8])]
times = [t for t in times if t <= times[0] + seconds * 1000] if times else []
gaps = sorted(b - a for a, b in zip(times, times[1:]))
pick = lambda q: gaps[min(len(gaps) - 1, int(q * len(gaps)))] if gaps else -1
print('| %s | %d | %d ms | %d ms | %d ms | %.2f%% | %.2f%% |' % (
    what, len(times), pick(0.5), pick(0.95), gaps[-1] if gaps else -1,
    100 * (p1 - p0) / tck / seconds, 100 * (x1 - x0) / tck / seconds))
PY
}

echo "| stream | frames in ${seconds} s | median gap | 95th percentile | longest gap | program CPU | X server CPU |"
echo "|---|---|---|---|---|---|---|"
choose "$(mode_of 512)"
play "$work/tone.raw"
measure "music, 440 Hz tone"
kill "$player"
choose "$(mode_of 1024)"
"$colour_window" 0 0 960 1080 FF0000 >"$work/window.out" &
pids+=("$!")
wait_for "the red window" grep -q shown "$work/window.out"
measure "screen sync, red left half"
# A screen that changes every refresh period: every period is grabbed.
"$colour_window" 960 0 960 1080 0000FF 00FF00 33 >"$work/changing.out" &
pids+=("$!")
wait_for "the changing window" grep -q shown "$work/changing.out"
measure "screen sync, red left half, right half changing every 33 ms"
# Music again with the window closed: the keyboard's stream without the
# preview. With no notification area on this display, closing minimises.
kill "${pids[-1]}" "${pids[-2]}"
choose "$(mode_of 512)"
play "$work/tone.raw"
mkdir -p "$XDG_CONFIG_HOME/Tessaro"
printf 'exit_mode=1\n' >>"$XDG_CONFIG_HOME/Tessaro/settings.ini"
click 41
measure "music, 440 Hz tone, window closed"
send_line exit

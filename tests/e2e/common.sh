# shellcheck shell=bash
# What the end-to-end scripts share (sourced): a scratch folder holding the
# program's XDG folders and the simulation log, the processes a script starts
# (killed when it ends, however it ends), waits, and the instance socket.
work=$(mktemp -d /tmp/tessaro-e2e-XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  # A sanitizer report ends the program, but a script that never reads its
  # exit code (it was killed above) would still pass: the report fails it.
  local reports
  reports=$(grep -l -E "$sanitizer_report" "$work"/*.err 2>/dev/null || true)
  for f in $reports; do echo "== sanitizer report in $f" >&2; sed 's/^/  /' "$f" >&2; done
  rm -rf "$work"
  [ -z "$reports" ] || exit 1
}
sanitizer_report='WARNING: ThreadSanitizer|ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error: '
trap cleanup EXIT

mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export TESSARO_SIM_LOG=$work/sim.log LANG=en_US.UTF-8
# The simulated keyboard is typed on through this FIFO (sim_keys).
export TESSARO_SIM_KEYS=$work/keys
mkfifo "$TESSARO_SIM_KEYS"
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY TESSARO_WINDOW_BACKEND
# The network is faked: the update check at start asks the real update
# address otherwise. A test with its own update server on 127.0.0.1 unsets it.
export TESSARO_SIMULATE=net
socket=$XDG_RUNTIME_DIR/Tessaro.socket
# How far a measured delay may be from the pause the script made. The program
# reads each key line when the scheduler lets it: a slow build (the tsan test
# preset sets more) on a busy machine reads some lines tens of ms late.
export TESSARO_E2E_TIME_SLACK_MS=${TESSARO_E2E_TIME_SLACK_MS:-20}

fail() {
  echo "FAIL: $*" >&2
  for f in "$work"/*.err "$TESSARO_SIM_LOG"; do
    [ -f "$f" ] && { echo "== $f" >&2; sed 's/^/  /' "$f" >&2; }
  done
  exit 1
}

# wait_for <what> <command...>: up to 30 s.
wait_for() {
  local what=$1
  shift
  for _ in $(seq 300); do "$@" && return 0; sleep 0.1; done
  fail "timed out waiting for $what"
}

# wait_exit <pid>: its exit code in rc, or a failure when it does not end in 30 s.
# (In the script's own shell, not a subshell: only the parent can wait for its child.)
# shellcheck disable=SC2034  # the calling script reads rc
wait_exit() {
  for _ in $(seq 300); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$1" 2>/dev/null && fail "process $1 did not end"
  rc=0
  wait "$1" || rc=$?
}

# sim_keys <line>...: "down NAME" / "up NAME" lines typed on the simulated
# keyboard, as one writer; fails when the program does not read them in 10 s.
sim_keys() {
  # shellcheck disable=SC2016  # expanded by the inner shell
  timeout 10 bash -c 'f=$1; shift; printf "%s\n" "$@" >"$f"' _ "$TESSARO_SIM_KEYS" "$@" ||
    fail "the program did not read: $*"
}

# sim_lines <kind>: the simulation log's lines of that kind (VHID, PASS,
# MI_02...) without their time stamps.
sim_lines() { grep -s " $1 " "$TESSARO_SIM_LOG" | cut -d' ' -f2- || true; }
# sim_count <kind> <n>: true once the log holds at least n lines of that kind
# (for wait_for, which runs it again each time).
sim_count() { [ "$(sim_lines "$1" | wc -l)" -ge "$2" ]; }

send_line() {
  python3 -c 'import socket,sys; s=socket.socket(socket.AF_UNIX); s.connect(sys.argv[1]); s.sendall((sys.argv[2]+"\n").encode()); s.close()' "$socket" "$1"
}

# The real window, driven as a user would (tests/e2e/uictl.py). The program
# must run with TESSARO_TRACE=1 and its stderr in $err.
uictl=$(dirname "${BASH_SOURCE[0]}")/uictl.py

# start_xvfb: a private X server on a free display number; DISPLAY is set.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  pids+=("$!")
  wait_for "Xvfb" test -s "$work/display"
  DISPLAY=:$(head -1 "$work/display")
  export DISPLAY
}

# dump: what every control holds now, into $work/dump. $err names the
# program's stderr file (the calling script sets it).
# shellcheck disable=SC2154
dump() { python3 "$uictl" dump "$socket" "$err" >"$work/dump" || fail "no control dump"; }
# click <id> [uictl options]: a click on the control as the last dump placed it.
click() { python3 "$uictl" click "$work/dump" "$@" || fail "cannot click control $1"; }
# state <id> <word> [uictl options]: one word of the control in the last dump.
state() { python3 "$uictl" state "$work/dump" "$@"; }

# start_light_page <program>: Xvfb, then the program with the simulated
# keyboard traced into $err, its keyboard loaded (task 5) and the light page
# shown, with a dump of it.
start_light_page() {
  start_xvfb
  export TESSARO_TRACE=1
  err=$work/run.err
  "$1" --simulate 2>"$err" &
  pids+=("$!")
  wait_for "task 5" grep -q 'task 5$' "$err"
  wait_for "the instance socket" test -S "$socket"
  dump
  click 49 --at 40,280 # the light tab, fourth of the strip's 80-pixel tabs
  wait_for "the light page" light_page_shown
}
light_page_shown() { dump && grep -q 'control 53 MTabLayout .* shown=1' "$work/dump"; }

# message_box_shown: true once a message box is up (for wait_for).
message_box_shown() {
  python3 "$uictl" dump "$socket" "$err" 2>/dev/null | grep -q 'window "MessageBox"'
}

# rename_to <name>: the key page's selected profile renamed in its list as a
# user does: the rename button, the name typed over the old one, Return.
rename_to() {
  for _ in 1 2 3; do
    click 62
    sleep 0.5
    dump
    [ "$(state 66 edit)" = -1 ] || break
  done
  # No window manager runs here: give the window the keyboard as one would
  # on the click.
  xdotool windowfocus --sync "$(xdotool search --name '^Tessaro$' | head -1)"
  xdotool key ctrl+a
  xdotool type --delay 30 "$1"
  xdotool key Return
  sleep 0.5
}

# start_key_page <program>: the program with the simulated keyboard traced
# into $err, in app, until its key page shows the profile list; with a dump.
start_key_page() {
  "$1" --simulate 2>"$err" &
  app=$!
  pids+=("$app")
  wait_for "the key page" grep -q 'task 5$' "$err"
  wait_for "the instance socket" test -S "$socket"
  wait_for "the profile list" bash -c "python3 '$uictl' dump '$socket' '$err' 2>/dev/null | grep -q 'control 66 DListBox.*rows=\[\"'"
  dump
}

# start_pulse: a private sound server with only its own socket and one null
# output, e2e_out, that is the default; PULSE_SERVER points the program at it.
start_pulse() {
  pulse=$work/pulse
  mkdir -m 700 "$pulse"
  XDG_RUNTIME_DIR=$pulse HOME=$pulse PULSE_RUNTIME_PATH=$pulse PULSE_STATE_PATH=$pulse \
    pulseaudio --daemonize=no --exit-idle-time=-1 -n --use-pid-file=no \
    "--load=module-native-protocol-unix socket=$pulse/native auth-anonymous=1" \
    "--load=module-null-sink rate=48000 sink_name=e2e_out" 2>"$work/pulse.log" &
  pids+=("$!")
  export PULSE_SERVER=unix:$pulse/native
  wait_for "the sound server" pulse_up
  HOME=$pulse pactl set-default-sink e2e_out
}
pulse_up() { HOME=$pulse pactl info >/dev/null 2>&1; }

# square <amplitude> <seconds> <file> [<hertz>]: a square tone (500 Hz unless
# given), 16-bit stereo at 48 kHz.
square() {
  python3 - "$@" <<'PY'
import struct, sys
amplitude, seconds, path = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3]
half = 24000 // int(sys.argv[4]) if len(sys.argv) > 4 else 48
frames = bytearray()
for i in range(int(48000 * seconds)):
    v = amplitude if (i // half) % 2 == 0 else -amplitude
    frames += struct.pack('<hh', v, v)
open(path, 'wb').write(frames)
PY
}

# play <raw file>: plays it into the private server's output; its pid in $player.
# shellcheck disable=SC2034  # the calling script reads player
play() {
  HOME=$pulse pacat --playback --raw --format=s16le --rate=48000 --channels=2 \
    --device=e2e_out "$1" &
  pids+=("$!")
  player=$!
}

busy_shown() { grep -q 'window "WaitDlg" .* shown=1' "$work/dump"; }
# settle: the busy dialog gone and a fresh dump of the controls.
settle() {
  for _ in $(seq 100); do
    dump
    busy_shown || return 0
    sleep 0.1
  done
  fail "the busy dialog stays up"
}

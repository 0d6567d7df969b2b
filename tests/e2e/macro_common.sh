# shellcheck shell=bash
# What the macro page's end-to-end scripts share (sourced after common.sh):
# the page's control identifiers, the stand-in file dialog, the store read
# with the sqlite3 client, and waits on what the window shows. common.sh
# sets work; the sourcing script sets err.
# shellcheck disable=SC2154
# need_tools <tool...>: the script is skipped without them.
need_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
  done
}

# shellcheck disable=SC2034  # the sourcing scripts use the identifiers
kList=207 kKeyField=213 kInsert=216 kNew=217 kDelete=218 kCopy=219 kImport=220 kExport=221
# shellcheck disable=SC2034
kRename=222 kPlayCount=223 kMeasured=225 kNoDelay=226 kFixed=227 kFixedDelay=228
# shellcheck disable=SC2034
kStart=230 kStop=231 kStepUp=235 kStepDown=236 kStepDelete=237 kSteps=242
macro_tab_at=40,200

# The file dialog: without a session bus the program falls back to zenity;
# this one answers the path last given to answer_file_dialog.
fake_file_dialog() {
  mkdir -p "$work/bin"
  cat >"$work/bin/zenity" <<EOF
#!/bin/sh
cat "$work/dialog-answer"
EOF
  chmod +x "$work/bin/zenity"
  export PATH=$work/bin:$PATH
  : >"$work/dialog-answer"
}
answer_file_dialog() { printf '%s\n' "$1" >"$work/dialog-answer"; }

# The language text of a key, as the English file has it.
lang() { sed -n "s/^$1=//p" "$TESSARO_DATA_DIR/language/1033.lan" | head -1; }

# sql <query>: the answer of the program's store; sql_write changes it, as
# another page of the program would.
store_file() {
  local db
  db=$(find "$XDG_DATA_HOME" -name '*_data_v1.db' | head -1)
  [ -n "$db" ] || fail "no store"
  echo "$db"
}
sql() { sqlite3 -readonly "$(store_file)" "$1"; }
sql_write() { sqlite3 -cmd '.timeout 5000' "$(store_file)" "$1"; }
# steps <macro id>: "desc:type:delay" per stored step, in order.
steps() {
  sql "SELECT desc || ':' || type || ':' || delay_time FROM t_macrorecord
       WHERE macro_id = $1 ORDER BY record_index" | paste -sd' '
}
playback() {
  sql "SELECT play_times || ':' || delay_type || ':' || delay_time FROM t_macro_data
       WHERE macro_id = $1"
}

# until_state <id> <word> <expected> [uictl options]: dumps until the
# control's word reads as expected (10 s).
until_state() {
  local id=$1 word=$2 expected=$3
  shift 3
  for _ in $(seq 50); do
    dump
    [ "$(state "$id" "$word" "$@")" = "$expected" ] && return 0
    sleep 0.2
  done
  fail "control $id $word is '$(state "$id" "$word" "$@")', not '$expected'"
}
# until_value <expected> <command...>: runs the command until it prints the
# expected text (10 s).
until_value() {
  local expected=$1
  shift
  for _ in $(seq 50); do
    [ "$("$@")" = "$expected" ] && return 0
    sleep 0.2
  done
  fail "$* gives '$("$@")', not '$expected'"
}
until_sql() { until_value "$2" sql "$1"; }
until_steps() { until_value "$2" steps "$1"; }
# set_field <id> <text>: the field's text replaced as a user types it (the
# edit opens on the click, then takes the keys).
set_field() {
  click "$1"
  sleep 0.3
  xdotool key ctrl+a BackSpace
  [ -z "$2" ] || xdotool type --delay 20 "$2"
}
window_shown() {
  dump
  grep -q "^tessaro: window \"$1\" .* shown=1" "$work/dump"
}

# start_on_macro_page <program>: the program on a private Xvfb with the
# simulated keyboard, tracing to $err, its pid in program_pid, the macro
# page shown.
start_on_macro_page() {
  start_xvfb
  export TESSARO_TRACE=1
  err=$work/program.err
  "$1" --simulate 2>"$err" &
  program_pid=$!
  pids+=("$program_pid")
  open_macro_page
}

# The window up with the simulated keyboard, the macro page shown. $err is
# the program's stderr.
open_macro_page() {
  wait_for "the keyboard" grep -q 'window shows status T60, tab 1, tabs shown' "$err"
  wait_for "the instance socket" test -S "$socket"
  dump
  click 49 --at "$macro_tab_at"
  until_state "$kList" shown 1
}

# Without a window manager nobody gives the keyboard back to the main window
# when a message box over it closes.
focus_main_window() {
  xdotool search --name '^Tessaro$' windowfocus --sync >/dev/null 2>&1 || fail "no main window to focus"
}

# page_screenshot <tool> <png>: the window as it is now.
page_screenshot() {
  local origin
  origin=$(sed -n 's/.*window open, 1280x720 at \([0-9-]*\),\([0-9-]*\).*/\1 \2/p' "$err" | head -1)
  # shellcheck disable=SC2086  # the origin is two numbers
  "$1" "$2" $origin 1280 720 || fail "no screenshot"
  [ -s "$2" ] || fail "the screenshot is empty"
}

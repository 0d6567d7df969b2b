#!/usr/bin/env bash
# The data folder on a file system that fills up while the real window runs
# (a 2 MiB tmpfs mounted over the test's data home; needs root, skipped
# otherwise): a key assignment, a profile rename, a profile added and one
# deleted on the full disk each fail with a message box saying so; what was stored before is
# all still there, the store passes SQLite's integrity check, and once there
# is room again the next change is stored.
# Usage: full_disk.sh <path of tessaro>
set -euo pipefail

program=$1
for tool in Xvfb python3 xdotool sqlite3 mount umount; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"
bin=${TESSARO_DATA_DIR:?the program folder of the build}

mkdir -p "$XDG_DATA_HOME"
if ! mount -t tmpfs -o size=2m,mode=0700 tessaro-full "$XDG_DATA_HOME" 2>"$work/mount.err"; then
  echo "cannot mount a tmpfs ($(cat "$work/mount.err")): skipped"
  exit 77
fi
# The program holds the store open: it goes before the mount does.
unmount_and_clean() {
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  umount "$XDG_DATA_HOME" 2>/dev/null || umount -l "$XDG_DATA_HOME"
  cleanup
}
trap unmount_and_clean EXIT

start_xvfb
export TESSARO_TRACE=1
err=$work/run.err
db="$XDG_DATA_HOME/Tessaro Files/db/Norvik Q700-RGB_data_v1.db"
sql() { sqlite3 "$db" "$@"; }
text_of() { grep -m1 "^$1=" "$bin/language/1033.lan" | cut -d= -f2-; }

start_key_page "$program"

# Keys of the picture and buttons of the grid, as points inside the controls.
declare -A key=([A]=106,168 [C]=204,207)
declare -A grid=([B]=277,189)
assign() { click 67 --at "${key[$1]}"; click 69 --at "${grid[$2]}"; }
profile=$(sql 'SELECT profile FROM t_profile_data WHERE status = 1')
row_of() { sql "SELECT macro_type, macro_value, macro_value2, macro_desc FROM t_key_macro_data WHERE profile = $profile AND key_code = $1"; }
# expect_box <title key> <text key> <what>: the box says so; OK closes it.
expect_box() {
  wait_for "a message box after $3" message_box_shown
  dump
  [ "$(state 31 text --window MessageBox)" = "$(text_of "$1")" ] ||
    fail "$3: the box is titled '$(state 31 text --window MessageBox)'"
  [ "$(state 32 text --window MessageBox)" = "$(text_of "$2")" ] ||
    fail "$3: the box says '$(state 32 text --window MessageBox)'"
  click 33 --window MessageBox
  sleep 0.5
  dump
}

# Stored while there is room.
assign A B
[ "$(row_of 65)" = "2|5|0|B" ] || fail "A holds '$(row_of 65)' before the disk filled"
before=$(sql .dump)

# The disk fills up.
dd if=/dev/zero of="$XDG_DATA_HOME/filler" bs=4k 2>/dev/null || true
[ "$(df --output=avail -k "$XDG_DATA_HOME" | tail -1 | tr -d ' ')" = 0 ] || fail "the tmpfs is not full"

assign C B
expect_box 366 367 "the key assignment"
[ -z "$(row_of 67)" ] || fail "C holds '$(row_of 67)' on a full disk"
state 67 checked | grep -qF '67:' && fail "C is marked although nothing was stored"

rename_to "Racing"
expect_box 33 367 "the rename"
state 66 rows | grep -qF 'Racing' && fail "the list shows a name that was not stored: $(state 66 rows)"

click 60
expect_box 65 367 "the added profile"

click 61
expect_box 291 290 "the delete button"
expect_box 291 367 "the deleted profile"
[ "$(state 66 rows | grep -o '|' | wc -l)" = 3 ] || fail "the list lost a profile: $(state 66 rows)"

[ "$(sql 'PRAGMA integrity_check')" = ok ] || fail "the store fails its check on the full disk"
[ "$(sql .dump)" = "$before" ] || fail "the store changed on the full disk"

# Room again: the next change is stored.
rm "$XDG_DATA_HOME/filler"
assign C B
[ "$(row_of 67)" = "2|5|0|B" ] || fail "C holds '$(row_of 67)' once there is room"
[ "$(row_of 65)" = "2|5|0|B" ] || fail "A holds '$(row_of 65)' at the end"
message_box_shown && fail "a message box after a change that was stored"

send_line exit
wait_exit "$app"
[ "$rc" = 0 ] || fail "exit gave $rc"
! grep -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$err" || fail "a sanitizer report"
[ "$(sql 'PRAGMA integrity_check')" = ok ] || fail "the store fails its check at the end"
echo "full disk: four changes refused with a message, nothing lost, the store intact"

#!/usr/bin/env bash
# The real window on a private Xvfb, started on a settings file that is no
# database: random bytes, a store cut in half, a file of another kind. Each
# time the file is kept beside the new one as "<file>.corrupt-<UTC time>",
# byte for byte; the user is told by a message box naming it (and on stderr);
# and the program works on a new store: the three default profiles are
# written into it and it passes SQLite's integrity check.
# Usage: corrupt_store.sh <path of tessaro>
set -euo pipefail

program=$1
for tool in Xvfb python3 xdotool sqlite3 cmp; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"
bin=${TESSARO_DATA_DIR:?the program folder of the build}

start_xvfb
export TESSARO_TRACE=1
err=$work/run.err
folder="$XDG_DATA_HOME/Tessaro Files/db"
db="$folder/Norvik Q700-RGB_data_v1.db"
text_559=$(grep -m1 '^559=' "$bin/language/1033.lan" | cut -d= -f2-)

start() {
  : >"$err"
  "$program" --simulate 2>"$err" &
  app=$!
  pids+=("$app")
  wait_for "the instance socket" test -S "$socket"
}
stop() {
  send_line exit
  wait_exit "$app"
  [ "$rc" = 0 ] || fail "exit gave $rc"
  ! grep -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$err" || fail "a sanitizer report"
}
profiles() { sqlite3 "$db" 'SELECT COUNT(*) FROM t_profile_data' 2>/dev/null || echo none; }
has_profiles() { [ "$(profiles)" = "$1" ]; }

# A real store to cut in half: the one a first start makes.
start
wait_for "the default profiles" has_profiles 3
stop
real=$work/real.db
cp "$db" "$real"
[ "$(stat -c %s "$real")" -ge 8192 ] || fail "the store is too small to cut: $(stat -c %s "$real")"

head -c 20000 /dev/urandom >"$work/random"
head -c "$(($(stat -c %s "$real") / 2))" "$real" >"$work/half"
cp "$bin/config.xml" "$work/other-kind"

for case in random half other-kind; do
  rm -rf "$folder"
  mkdir -p "$folder"
  cp "$work/$case" "$db"
  start
  wait_for "the message box ($case)" message_box_shown
  dump
  said=$(state 32 text --window MessageBox)
  kept=$(find "$folder" -name '*.corrupt-*' ! -name '*-journal')
  [ "$(echo "$kept" | grep -c .)" = 1 ] || fail "$case: kept aside: '$kept'"
  case "$kept" in */"Norvik Q700-RGB_data_v1.db.corrupt-"20[0-9][0-9][01][0-9][0-3][0-9]T[0-9][0-9][0-9][0-9][0-9][0-9]Z) ;;
    *) fail "$case: kept as '$kept'" ;;
  esac
  cmp "$kept" "$work/$case" || fail "$case: the kept file is not the damaged one"
  [ "$said" = "$text_559"$'\n'"$kept" ] || fail "$case: the message box says '$said'"
  grep -qF "could not be read; it was kept as $kept" "$err" || fail "$case: nothing on stderr"
  click 33 --window MessageBox
  wait_for "the default profiles ($case)" has_profiles 3
  [ "$(sqlite3 "$db" 'PRAGMA integrity_check')" = ok ] || fail "$case: the new store fails its check"
  stop
done
echo "corrupt store: kept aside, told, and replaced for each of random, half, other-kind"

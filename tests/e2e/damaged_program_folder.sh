#!/usr/bin/env bash
# The real program started on a copy of the build's program folder with one
# file damaged or outsized: config.xml, the layout, a language file, a skin
# image. Each time it ends at once with exit code 3 and a message on stderr
# naming the file, without a window, a crash or a sanitizer report. The intact
# copy starts and ends normally.
# Limits: config.xml and each language file 1 MiB, each layout 4 MiB, each skin
# image 8 MiB and 4096 pixels a side.
# Usage: damaged_program_folder.sh <path of tessaro>
set -euo pipefail

program=$1
for tool in Xvfb python3 timeout; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"
bin=${TESSARO_DATA_DIR:?the program folder of the build}

start_xvfb
export TESSARO_TRACE=1
prog=$work/program
export TESSARO_DATA_DIR=$prog
layout=layouts/norvik_q700.xml
image=skins/theme1/main_bkg.png

# A copy of the program's data: the folders and config.xml, not the build's
# executables.
fresh_copy() {
  rm -rf "$prog"
  mkdir "$prog"
  cp "$bin/config.xml" "$prog/"
  for entry in "$bin"/*/; do cp -r "$entry" "$prog/"; done
}
half() { head -c "$(($(stat -c %s "$bin/$1") / 2))" "$bin/$1" >"$prog/$1"; }
# padded <file> <bytes>: the file made larger than that by a comment at its end
# (still well formed, so only its size is wrong).
padded() {
  python3 - "$prog/$1" "$2" <<'PY'
import sys
with open(sys.argv[1], 'a') as f:
    f.write('<!--' + 'x' * (int(sys.argv[2]) + 1) + '-->\n')
PY
}
# A valid PNG wider than any skin image may be.
wide_png() {
  python3 - "$prog/$1" <<'PY'
import struct, sys, zlib
def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
width = 5000
raw = b'\0' + b'\x80' * (width * 3)
png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, 1, 8, 2, 0, 0, 0))
png += chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b'')
open(sys.argv[1], 'wb').write(png)
PY
}

damage() {
  case $1 in
    config-random) head -c 5000 /dev/urandom >"$prog/config.xml" ;;
    config-half) half config.xml ;;
    config-huge) padded config.xml $((1 << 20)) ;;
    layout-half) half "$layout" ;;
    layout-huge) padded "$layout" $((4 << 20)) ;;
    language-random) head -c 5000 /dev/urandom >"$prog/language/1033.lan" ;;
    language-huge) head -c $(((1 << 20) + 1)) /dev/zero >>"$prog/language/2052.lan" ;;
    image-half) half "$image" ;;
    image-text) echo "not a picture" >"$prog/$image" ;;
    image-huge) head -c $(((8 << 20) + 1)) /dev/urandom >>"$prog/$image" ;;
    image-wide) wide_png "$image" ;;
  esac
}
file_of() {
  case $1 in
    config-*) echo config.xml ;;
    layout-*) echo "$layout" ;;
    language-huge) echo language/2052.lan ;;
    language-*) echo language/1033.lan ;;
    image-*) echo "$image" ;;
  esac
}

# The intact copy: the program runs.
fresh_copy
err=$work/intact.err
"$program" --simulate 2>"$err" &
app=$!
pids+=("$app")
wait_for "the instance socket" test -S "$socket"
send_line exit
wait_exit "$app"
[ "$rc" = 0 ] || fail "the intact copy ended with $rc"

for case in config-random config-half config-huge layout-half layout-huge language-random \
  language-huge image-half image-text image-huge image-wide; do
  fresh_copy
  damage "$case"
  err=$work/$case.err
  rc=0
  timeout 60 "$program" --simulate 2>"$err" || rc=$?
  [ "$rc" = 3 ] || fail "$case: exit code $rc"
  grep -qF "tessaro: a file of the program is damaged: $prog/$(file_of "$case"): " "$err" ||
    fail "$case: stderr does not name $(file_of "$case")"
  grep -q 'reinstall the program' "$err" || fail "$case: no remedy said"
  grep -q 'window open' "$err" && fail "$case: a window opened"
  ! grep -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$err" || fail "$case: a sanitizer report"
  echo "$case: $(head -1 "$err")"
done

#!/usr/bin/env bash
# The Debian package on this machine: built from the tree (scripts/package.sh),
# checked by lintian, desktop-file-validate and appstreamcli, installed with
# apt-get, run from PATH (--version; --simulate under Xvfb with its data from
# /usr/share/tessaro, a screenshot, a command through the socket), then purged
# with nothing of it left behind. Needs root; skipped otherwise, and when the
# package is installed already (it is not ours to remove).
# Usage: package_install.sh <source folder> <path of tessaro-screenshot> <screenshot.png>
set -euo pipefail

source_dir=$1
screenshot_tool=$2
screenshot=$3
[ "$(id -u)" = 0 ] || { echo "not root: skipped"; exit 77; }
for tool in apt-get dpkg-deb lintian desktop-file-validate appstreamcli Xvfb python3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: skipped"; exit 77; }
done
if dpkg-query -W -f='${Status}' tessaro 2>/dev/null | grep -q "installed"; then
  echo "tessaro is installed already: skipped"
  exit 77
fi
# shellcheck source=tests/e2e/common.sh
source "$(dirname "$0")/common.sh"
# The installed program finds its data by itself.
unset TESSARO_DATA_DIR LSAN_OPTIONS

installed=0
purge() {
  [ "$installed" = 1 ] || return 0
  installed=0
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 purge -y -q tessaro \
    >"$work/purge.log" 2>&1 || fail "apt-get purge failed: $(cat "$work/purge.log")"
}
trap 'purge || true; cleanup' EXIT

# Debian's tools speak the C locale here (the program's own is set below).
deb=$(LC_ALL=C.UTF-8 "$source_dir/scripts/package.sh" 2>"$work/package.err" | tail -1) || fail "no package built"
[ -f "$deb" ] || fail "no package at '$deb'"

# The package as Debian's checker sees it: no error (warnings are listed in
# packaging/README.md with their reasons).
LC_ALL=C.UTF-8 lintian --fail-on error "$deb" >"$work/lintian.out" 2>&1 || fail "lintian: $(cat "$work/lintian.out")"

DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q \
  --no-install-recommends "$deb" >"$work/install.log" 2>&1 || fail "apt-get install: $(cat "$work/install.log")"
installed=1
dpkg-query -L tessaro | sort >"$work/files"

desktop-file-validate /usr/share/applications/tessaro.desktop || fail "the desktop entry"
appstreamcli validate --no-net /usr/share/metainfo/example.tessaro.Tessaro.metainfo.xml \
  >"$work/appstream.out" 2>&1 || fail "AppStream: $(cat "$work/appstream.out")"
for needed in /usr/lib/udev/rules.d/70-tessaro.rules /usr/share/man/man1/tessaro.1.gz \
  /usr/share/bash-completion/completions/tessaro /usr/share/icons/hicolor/scalable/apps/tessaro.svg \
  /usr/share/icons/hicolor/48x48/apps/tessaro.png /usr/share/tessaro/config.xml; do
  [ -e "$needed" ] || fail "$needed is not installed"
done
grep -q 'KERNEL=="uhid".*TAG+="uaccess"' /usr/lib/udev/rules.d/70-tessaro.rules || fail "no uaccess rule"

program=$(command -v tessaro) || fail "tessaro is not on PATH"
[ "$program" = /usr/bin/tessaro ] || fail "tessaro on PATH is $program"
version=$(cd / && tessaro --version) || fail "tessaro --version failed"
grep -q '^tessaro [0-9]' <<<"$version" || fail "tessaro --version said '$version'"
ldd /usr/bin/tessaro | grep -qE 'libtumiui\.so\.1 => (/usr)?/lib/' || fail "libtumiui is not the installed one"

start_xvfb
export TESSARO_TRACE=1
err=$work/run.err
(cd / && exec tessaro --simulate) 2>"$err" &
pids+=("$!")
wait_for "the window" grep -q 'window open, 1280x720' "$err"
wait_for "the keyboard" grep -q 'window shows status T60' "$err"
wait_for "the instance socket" test -S "$socket"
dump
[ "$(state 55 text)" = "Keyboard connected" ] || fail "the status line reads '$(state 55 text)'"
sleep 1
origin=$(sed -n 's/.*window open, 1280x720 at \([0-9-]*\),\([0-9-]*\).*/\1 \2/p' "$err" | head -1)
# shellcheck disable=SC2086  # the origin is two numbers
"$screenshot_tool" "$screenshot" $origin 1280 720 || fail "no screenshot"
[ -s "$screenshot" ] || fail "the screenshot is empty"
status=$(tessaro status) || fail "tessaro status failed"
grep -q '^profile: ' <<<"$status" || fail "tessaro status said '$status'"
send_line exit
wait_for "the program to end" bash -c "! test -S '$socket'"

purge
if dpkg-query -W -f='${Status}' tessaro 2>/dev/null | grep -q "installed"; then
  fail "the package is still installed"
fi
# Every file the package brought is gone (folders others share may stay).
while read -r path; do
  [ -d "$path" ] && continue
  [ -e "$path" ] || [ -L "$path" ] && fail "$path was left behind"
done <"$work/files"
[ ! -e /usr/share/tessaro ] || fail "/usr/share/tessaro was left behind"
echo "PASS"

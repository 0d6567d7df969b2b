#!/usr/bin/env bash
# Builds the Debian package from the tree: a release build (Debian's hardening
# flags, no tests) in build/package, installed under /usr by CPack, with its
# dependencies from the libraries it links. Prints the package's path.
#   scripts/package.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/package}

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# Debian's optimisation (-O2) stands; debug information is stripped from the
# package anyway, so it is not made at all.
without_debug() { dpkg-buildflags --get "$1" | sed 's/\(^\| \)-g\( \|$\)/ /g'; }
cflags="$(dpkg-buildflags --get CPPFLAGS) $(without_debug CFLAGS)"
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(without_debug CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)

# shellcheck source=scripts/ccache.sh
source scripts/ccache.sh
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DTESSARO_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_SKIP_INSTALL_RPATH=ON \
  -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cxxflags" \
  -DCMAKE_C_FLAGS_RELEASE=-DNDEBUG -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build"
rm -f "$build"/tessaro_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$PWD/$build"/tessaro_*.deb

#!/usr/bin/env bash
# The comparison table of bench/README.md in one run on this machine: the
# program's release build beside the peers that can run here (cava for the
# music figures, the peer keyboard GUI for the idle figures, as a non-root
# user). Peers missing here are installed from Debian's packages first.
# Prints the table and writes it into bench/README.md.
# Usage: bench/compare.sh   (after scripts/setup.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

missing=()
command -v cava >/dev/null || missing+=(cava)
command -v ckb-next >/dev/null || missing+=(ckb-next)
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" = 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" ||
      echo "could not install ${missing[*]}: the table says so" >&2
  else
    echo "not root: ${missing[*]} not installed, the table says so" >&2
  fi
fi

# shellcheck source=scripts/ccache.sh
source scripts/ccache.sh
# Timing and memory are measured on the release build, never under the
# sanitizers of the ci build. The key path's benchmark and probe floor are built
# in the same tree, so the program's code is compiled once.
cmake --preset release -DTESSARO_BENCH=ON >/dev/null
cmake --build --preset release -j2 --target tessaro FilterPath_bench LineRelay

python3 bench/compare.py build/release/bin/tessaro build/release/bin bench/README.md

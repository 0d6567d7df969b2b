# shellcheck shell=bash
# Sourced by the build scripts: builds go through ccache when it is there, with
# paths taken relative to the checkout, so a second build of this tree or of
# another clone of it compiles only what changed.
if command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  CCACHE_BASEDIR=$(pwd)
  export CCACHE_BASEDIR CCACHE_NOHASHDIR=1
fi

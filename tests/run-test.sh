#!/usr/bin/env bash
# Runs one test executable in the environment every test expects:
# a temporary HOME of its own, the C locale, a fixed time zone, and Qt's
# and the runtime caches inside that temporary folder. Mesa's shader cache
# is the folder QUORVEL_SHADER_CACHE names, where the tests of one run share
# it (scripts/test.sh), else it too is in the temporary folder.
set -u
platform=$1; shift
tmp=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-test.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/home" "$tmp/runtime" "$tmp/cache"
chmod 700 "$tmp/runtime"
export HOME="$tmp/home"
export XDG_RUNTIME_DIR="$tmp/runtime"
export XDG_CACHE_HOME="$tmp/cache"
export MESA_SHADER_CACHE_DIR="${QUORVEL_SHADER_CACHE:-$tmp/cache/mesa}"
export LC_ALL=C
export LANG=C
export TZ=UTC
# A fixed seed: Qt's hashes iterate in the same order in every run, so a failure repeats.
export QT_HASH_SEED=0
if [ "$platform" = "offscreen" ]; then
  export QT_QPA_PLATFORM=offscreen
else
  export QT_QPA_PLATFORM=xcb
  export LIBGL_ALWAYS_SOFTWARE=1
  # One rasterizer thread per window: tests run side by side, and llvmpipe's
  # default of one thread per core costs more processor time than it saves.
  export LP_NUM_THREADS=${LP_NUM_THREADS:-1}
fi
"$@"

#!/usr/bin/env bash
# Runs one test executable in the environment every test expects:
# a temporary HOME of its own, the C locale, a fixed time zone, and Qt's
# and the runtime caches inside that temporary folder. Mesa's shader cache
# is the folder QUORVEL_SHADER_CACHE names, where the tests of one run share
# it (scripts/test.sh), else it too is in the temporary folder.
# Platform xcb draws on the display the caller gives (one Xvfb for the run);
# xcb-own-display starts an X server for this test alone, for tests that wait
# for the keyboard focus: on a shared display the windows of the tests beside
# them take it.
set -u
platform=$1; shift
tmp=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-test.XXXXXX")
xserver=
cleanup() {
  if [ -n "$xserver" ]; then
    kill "$xserver" 2>/dev/null
    wait "$xserver" 2>/dev/null
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT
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
if [ "$platform" = "xcb-own-display" ]; then
  # The server picks a free display number itself and writes it once it
  # accepts clients, so parallel tests never race for a number.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
  xserver=$!
  # Under load the server can take seconds to start; give it up to a minute.
  for _ in $(seq 1 1200); do
    [ -s "$tmp/display" ] && break
    kill -0 "$xserver" 2>/dev/null || break
    sleep 0.05
  done
  if [ ! -s "$tmp/display" ]; then
    echo "run-test.sh: the test's X server did not start:" >&2
    cat "$tmp/xvfb.log" >&2
    exit 1
  fi
  export DISPLAY=":$(head -n 1 "$tmp/display")"
fi
"$@"

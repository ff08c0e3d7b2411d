#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test under Xvfb.
# Usage: scripts/test.sh [ctest arguments...]   e.g. scripts/test.sh -R tst_objectstore
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVEL_BUILD_DIR:-$root/build}

bash "$root/scripts/install-deps.sh"

# A fresh clone in another folder still hits the compiler cache.
export CCACHE_BASEDIR="$root"
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/quorvel-ccache}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
export CCACHE_NOHASHDIR=1
# Precompiled headers are cached only with these sloppiness settings.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime

# The build's wall time, and the processor time of all its steps (on a shared or busy machine
# the wall time says little; processor seconds over the number of cores say more).
TIMEFORMAT='Build time: %0R s (processor time %0U s user, %0S s system)'
time {
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --parallel "$(nproc)"
}
built=$(date +%s)

cd "$build"
set +e
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --output-on-failure --parallel "$(nproc)" "$@"
rc=$?
set -e
echo "Test time: $(( $(date +%s) - built )) s"
exit $rc

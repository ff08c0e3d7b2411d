#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every test under Xvfb, and prints the wall
# time of each phase (packages, configure, build, tests).
# Usage: scripts/test.sh [ctest arguments...]   e.g. scripts/test.sh -R tst_objectstore
# QUORVEL_TEST_JOBS sets the number of tests run side by side (default: twice the cores, since
# most tests spend much of their time waiting for their windows, servers and timers).
# QUORVEL_SANITIZE=1 builds into build-sanitize/ with the address and undefined-behaviour sanitizers
# and runs the tests there (docs/build.md).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitize=OFF
default_build=$root/build
if [ "${QUORVEL_SANITIZE:-0}" = 1 ]; then
  sanitize=ON
  default_build=$root/build-sanitize
fi
build=${QUORVEL_BUILD_DIR:-$default_build}

# Wall time of a phase, and for the build the processor time of all its steps (on a shared or busy
# machine the wall time says little; processor seconds over the number of cores say more).
phase_start() { phase_began=$(date +%s.%N); }
phase_end() {
  awk -v name="$1" -v b="$phase_began" -v e="$(date +%s.%N)" 'BEGIN { printf "%s time: %.0f s\n", name, e - b }'
}

phase_start
bash "$root/scripts/install-deps.sh"
phase_end Packages

# A fresh clone in another folder still hits the compiler cache.
export CCACHE_BASEDIR="$root"
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/quorvel-ccache}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G}
export CCACHE_NOHASHDIR=1
# Precompiled headers are cached only with these sloppiness settings.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime

phase_start
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_SANITIZE=$sanitize >/dev/null
phase_end Configure

TIMEFORMAT='Build time: %0R s (processor time %0U s user, %0S s system)'
time cmake --build "$build" --parallel "$(nproc)"

# The GL tests of this run share one shader cache: each would otherwise compile the same shaders.
QUORVEL_SHADER_CACHE=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-shader-cache.XXXXXX")
export QUORVEL_SHADER_CACHE
trap 'rm -rf "$QUORVEL_SHADER_CACHE"' EXIT

phase_start
cd "$build"
set +e
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --output-on-failure --parallel "${QUORVEL_TEST_JOBS:-$(( 2 * $(nproc) ))}" "$@"
rc=$?
set -e
phase_end Test
exit $rc

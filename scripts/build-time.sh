#!/usr/bin/env bash
# Measures a cold build: clones a commit of this checkout into a scratch folder, builds everything
# there without the compiler cache, prints the processor seconds of the whole build and of its
# compile and link steps by part, with --tests also runs every test as CI does, and deletes the
# scratch folder (the build and test logs are kept beside it when something fails). Two cores as on a small CI machine: taskset -c 0,1 scripts/build-time.sh ...
# Usage: scripts/build-time.sh [--tests] [commit (HEAD)] [parallel jobs (2)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests=no
if [[ ${1-} == --tests ]]; then
  tests=yes
  shift
fi
commit=$(git -C "$root" rev-parse "${1:-HEAD}")
jobs=${2:-2}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-build-time.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
# Keeps a log that explains a failure after the scratch folder is gone.
keep_log() {
  cp "$scratch/$1" "$scratch.$1"
  echo "Log kept: $scratch.$1"
}

git clone --quiet --no-checkout "$root" "$scratch/src"
git -C "$scratch/src" checkout --quiet "$commit"
# The launcher takes the compiler cache's place (so nothing comes from the cache) and logs each step.
launcher=$root/scripts/step-time.sh
export QUORVEL_STEP_LOG=$scratch/steps.log CCACHE_DISABLE=1
/usr/bin/time -o "$scratch/configure" -f '%e %U %S' \
  cmake -S "$scratch/src" -B "$scratch/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCCACHE_PROGRAM="$launcher" "-DCMAKE_CXX_LINKER_LAUNCHER=$launcher;--link" >/dev/null
if ! /usr/bin/time -o "$scratch/total" -f '%e %U %S' \
    cmake --build "$scratch/build" --parallel "$jobs" >"$scratch/build.log" 2>&1; then
  tail -n 40 "$scratch/build.log"
  keep_log build.log
  exit 1
fi
# time(1) writes its figures on the last line (a failed command adds a line before it).
read -r wall user sys < <(tail -n 1 "$scratch/total")

read -r cwall cuser csys < <(tail -n 1 "$scratch/configure")
echo "Configure: ${cwall} s wall, ${cuser} s user, ${csys} s system"
echo "Cold build of ${commit:0:10} with $jobs jobs: $(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.0f", u + s }') s processor time (${user} s user, ${sys} s system), ${wall} s wall"
awk -v total="$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')" '
  {
    cpu = $2 + $3
    if ($1 == "link")
      part = $4 ~ /libquorvel_core/ ? "link: core library" : $4 ~ /^tests\// ? "link: tests" : "link: programs"
    else if ($4 ~ /^CMakeFiles\/quorvel_(core|objects)\.dir\//)
      part = "compile: core"
    else if ($4 ~ /^tests\//)
      part = "compile: tests"
    else if ($4 ~ /^devservice\//)
      part = "compile: devservice"
    else
      part = "compile: other"
    seconds[part] += cpu; steps[part]++; logged += cpu
  }
  END {
    for (p in seconds) printf "  %-22s %4d steps %6.0f s\n", p, steps[p], seconds[p]
    printf "  %-33s %6.0f s\n", "other steps (moc, uic, data)", total - logged
  }' "$QUORVEL_STEP_LOG" | sort

if [[ $tests == yes ]]; then
  cd "$scratch/build"
  # As scripts/test.sh runs them: twice as many tests side by side as cores, one shader cache.
  test_jobs=${QUORVEL_TEST_JOBS:-$(( 2 * jobs ))}
  mkdir -p "$scratch/shader-cache"
  QUORVEL_SHADER_CACHE=$scratch/shader-cache /usr/bin/time -o "$scratch/tests" -f '%e %U %S' \
    xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --output-on-failure --parallel "$test_jobs" >"$scratch/test.log" 2>&1 || true
  read -r twall tuser tsys < <(tail -n 1 "$scratch/tests")
  echo "Tests ($test_jobs side by side): ${twall} s wall (${tuser} s user, ${tsys} s system): $(grep -E 'tests passed' "$scratch/test.log")"
  echo "Slowest tests (wall seconds):"
  grep -E '^ *[0-9]+/[0-9]+ Test +#' "$scratch/test.log" | awk '{ for (i = 1; i <= NF; ++i) if ($i == "sec") print $(i - 1), $4 }' |
    sort -rn | awk 'NR <= 10 { printf "  %-28s %7.1f\n", $2, $1 }'
  if grep -q 'The following tests FAILED' "$scratch/test.log"; then
    sed -n '/The following tests FAILED/,$p' "$scratch/test.log"
    keep_log test.log
  fi
fi

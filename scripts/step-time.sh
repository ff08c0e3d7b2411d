#!/usr/bin/env bash
# Compiler and linker launcher of scripts/build-time.sh: runs one build step and appends its
# processor time (user and system seconds of the step's processes) and its output file to
# $QUORVEL_STEP_LOG as "<kind> <user> <system> <output>".
kind=compile
if [[ ${1-} == --link ]]; then
  kind=link
  shift
fi
# mold links in a forked process that outlives the command; --no-fork keeps its time in the step.
if [[ $kind == link && " $* " == *" -fuse-ld=mold "* ]]; then
  "$@" -Wl,--no-fork
else
  "$@"
fi
rc=$?
out=?
prev=
for arg in "$@"; do
  [[ $prev == -o ]] && out=$arg
  prev=$arg
done
# Fields 16 and 17 of the shell's own stat line: its waited-for children's user and system time,
# in clock ticks (read by the shell itself, so no subshell resets them).
read -r -a stat </proc/$$/stat
tick=$(getconf CLK_TCK)
user=$(awk -v t="${stat[15]}" -v h="$tick" 'BEGIN { printf "%.2f", t / h }')
sys=$(awk -v t="${stat[16]}" -v h="$tick" 'BEGIN { printf "%.2f", t / h }')
echo "$kind $user $sys $out" >> "${QUORVEL_STEP_LOG:?}"
exit $rc

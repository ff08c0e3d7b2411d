#!/usr/bin/env bash
# Installs what is missing, builds, starts the local data service on a free
# loopback port with a fresh copy of the demo databases, points the program at
# it (version.txt and quorvel.ini beside the program) and starts the program.
# The service stops and its copy is removed when the program ends.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUORVEL_BUILD_DIR:-$root/build}

bash "$root/scripts/install-deps.sh"
export CCACHE_BASEDIR="$root"
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/quorvel-ccache}
export CCACHE_NOHASHDIR=1
# Precompiled headers are cached only with these sloppiness settings.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target quorvel-explorer devservice devservice_demo_data

data=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-demo-data.XXXXXX")
service_pid=""
cleanup() {
  if [ -n "$service_pid" ]; then
    kill "$service_pid" 2>/dev/null || true
    wait "$service_pid" 2>/dev/null || true
  fi
  rm -rf "$data"
}
trap cleanup EXIT
cp -R "$build/devservice/demo-data/." "$data/"

# The service prints its port on its first output line.
"$build/devservice/devservice" --data "$data" --port 0 >"$data/service.out" &
service_pid=$!
port=""
for _ in $(seq 1 200); do
  port=$(head -n 1 "$data/service.out" 2>/dev/null || true)
  [ -n "$port" ] && break
  kill -0 "$service_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "The local data service did not start." >&2
  exit 1
fi

version=$(sed -n 's/^project(QuorvelExplorer VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
cat >"$build/version.txt" <<EOF
Quorvel Explorer
true
$version
http://127.0.0.1:$port/quorvelservices/dataservice2.asmx
EOF
# The program's service account and pass phrase: those of this copy of the demo data.
setting() { sed -n "s/^$1=//p" "$data/devservice.ini"; }
cat >"$build/quorvel.ini" <<EOF
[DataService]
Account=$(setting Account)
Password=$(setting Password)
PassPhrase=$(setting PassPhrase)
EOF

echo "Local data service on port $port. Sign in as \"demo\" with the password \"valley-demo\"."
status=0
if [ -z "${DISPLAY:-}" ]; then
  echo "No display: starting the program under Xvfb." >&2
  xvfb-run -a -s "-screen 0 1280x1024x24" "$build/quorvel-explorer" "$@" || status=$?
else
  "$build/quorvel-explorer" "$@" || status=$?
fi
exit $status

#!/usr/bin/env bash
# Installs what is missing, builds, starts devweb (the local stand-in for the
# public web services) and then the local data service, each on a free
# loopback port with a fresh copy of its demo data, the service told devweb's
# address; points the program at the service (version.txt and quorvel.ini
# beside the program) and starts the program. Both servers stop and their
# copies are removed when the program ends.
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
cmake --build "$build" --parallel "$(nproc)" --target quorvel-explorer devservice devservice_demo_data \
  devweb devweb_demo_data

data=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-demo-data.XXXXXX")
web=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-demo-web.XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$data" "$web"
}
trap cleanup EXIT
cp -R "$build/devservice/demo-data/." "$data/"
cp -R "$build/devweb/demo-data/." "$web/"

# Starts a server that prints its port on its first output line (into the
# file given); its port goes to server_port, which stays empty when none comes.
start_server() {
  local out=$1; shift
  "$@" >"$out" &
  local pid=$!
  pids+=("$pid")
  server_port=""
  for _ in $(seq 1 200); do
    server_port=$(head -n 1 "$out" 2>/dev/null || true)
    [ -n "$server_port" ] && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  return 1
}

if ! start_server "$web/web.out" "$build/devweb/devweb" --data "$web" --port 0; then
  echo "devweb did not start." >&2
  exit 1
fi
web_port=$server_port
# The demo user's geocoding account points at devweb's Bing dialect too; the service reads it
# from the master database of this copy.
sqlite3 "$data/Quorvel.sqlite" \
  "UPDATE GeocodingAccount SET Host = '127.0.0.1:$web_port' WHERE UserName = 'demo';"
if ! start_server "$data/service.out" "$build/devservice/devservice" --data "$data" --port 0 \
    --web "http://127.0.0.1:$web_port"; then
  echo "The local data service did not start." >&2
  exit 1
fi
port=$server_port

# The local tile database of the aerial photos goes beside the program.
cp "$data/data.db" "$build/data.db"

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

[NWIS]
Scheme=http
ServicesHost=127.0.0.1:$web_port
WebHost=127.0.0.1:$web_port

[WaterQualityPortal]
Scheme=http
Host=127.0.0.1:$web_port

# Ground-surface profiles and address lookups go to devweb as well, so the demo never reaches a
# public host (devweb answers what it knows; the rest fails as an unreachable service would).
[Elevation]
Scheme=http
NationalMapHost=127.0.0.1:$web_port
GoogleHost=127.0.0.1:$web_port
MapQuestHost=127.0.0.1:$web_port

[Geocoding]
Scheme=http
GoogleHost=localhost:$web_port
BingHost=127.0.0.1:$web_port
EOF

echo "Local data service on port $port, devweb on port $web_port."
echo "Sign in as \"demo\" with the password \"valley-demo\"."
status=0
if [ -z "${DISPLAY:-}" ]; then
  echo "No display: starting the program under Xvfb." >&2
  xvfb-run -a -s "-screen 0 1280x1024x24" "$build/quorvel-explorer" "$@" || status=$?
else
  "$build/quorvel-explorer" "$@" || status=$?
fi
exit $status

#!/bin/sh
# Measures requests per second and p99 latency of GET /health, GET /auth/validate
# and POST /auth, on SQLite and on PostgreSQL, against loopback, and writes the
# figures to its section of server/docs/benchmarks.md. On demand, never in CI:
#
#   server/bench/run.sh [BUILD_DIR]        (default: build)
#
# Needs wrk (apt-get install wrk), curl and jq; PostgreSQL as for the tests.
# Each run is bounded: 2 threads, 8 connections, BOLTWISE_BENCH_SECONDS (10) seconds.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
server="$build/server/boltwise-server"
seconds=${BOLTWISE_BENCH_SECONDS:-10}
report="$root/server/docs/benchmarks.md"
. "$here/report.sh"
for tool in wrk curl jq; do
    command -v "$tool" >/dev/null || { echo "$tool is needed (apt-get install $tool)" >&2; exit 1; }
done
[ -x "$server" ] || { echo "build the server first: cmake --build $build" >&2; exit 1; }

work=$(mktemp -d /tmp/boltwise-bench.XXXXXX)
server_pid=""
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    "$root/server/tests/postgres-cluster.sh" stop "$work/pg" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

export BOLTWISE_BENCH_PASSWORD="Bench#$(od -An -N6 -tx1 /dev/urandom | tr -d ' \n')"

free_port() {
    echo $(( $(od -An -N2 -tu2 /dev/urandom | tr -d ' ') % 20000 + 30000 ))
}

# Starts the server on DATABASE with the demo workspace; sets $base.
start_server() {
    port=$(free_port)
    base="http://127.0.0.1:$port"
    "$server" --listen "127.0.0.1:$port" --data-dir "$work/data-$1" --database "$2" \
        --demo --demo-password "$BOLTWISE_BENCH_PASSWORD" --log-level warn \
        >"$work/server-$1.log" 2>&1 &
    server_pid=$!
    for _ in $(seq 1 100); do
        curl -fs "$base/health" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    cat "$work/server-$1.log" >&2
    exit 1
}

stop_server() {
    kill "$server_pid"
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
}

# Prints "| database | call | requests/s | p99 |".
measure() {
    database=$1 call=$2
    shift 2
    out=$(wrk --latency -t2 -c8 -d"${seconds}s" "$@")
    rps=$(echo "$out" | awk '/Requests\/sec/ {print $2}')
    p99=$(echo "$out" | awk '$1 == "99%" {print $2}')
    errors=$(echo "$out" | awk '/Non-2xx/ {print $NF}')
    echo "| $database | $call | $rps | $p99 | ${errors:-0} |"
}

run_backend() {
    name=$1
    start_server "$name" "$2"
    token=$(curl -fs -H 'Content-Type: application/json' \
        -d "{\"username\":\"demo\",\"password\":\"$BOLTWISE_BENCH_PASSWORD\"}" "$base/auth" |
        jq -r .accessToken)
    measure "$name" "GET /health" "$base/health"
    measure "$name" "GET /auth/validate" -H "Authorization: Bearer $token" "$base/auth/validate"
    measure "$name" "POST /auth" -s "$here/post-auth.lua" "$base/auth"
    stop_server
}

rows=$(mktemp "$work/rows.XXXXXX")
run_backend sqlite "$work/data-sqlite/boltwise.db" >>"$rows"
"$root/server/tests/postgres-cluster.sh" start "$work/pg" >/dev/null
run_backend postgresql "$(cat "$work/pg/url")" >>"$rows"

part=$(mktemp "$work/part.XXXXXX")
{
    echo "## Health, token check and sign-in"
    echo
    echo "Written by \`server/bench/run.sh\`; run it again to refresh these figures."
    echo
    echo "- Date: $(date -u +%Y-%m-%d), server $("$server" --version 2>/dev/null || echo "$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)")"
    echo "- Machine: $(nproc) cores, $(awk '/MemTotal/ {printf "%.1f GiB", $2 / 1048576}' /proc/meminfo), $(. /etc/os-release && echo "$PRETTY_NAME")"
    echo "- Load: wrk, 2 threads, 8 connections, ${seconds} s per call, over loopback; server with its defaults (8 workers, Argon2id interactive limits, one hash per core)."
    echo
    echo "| Database | Call | Requests/s | p99 latency | Non-2xx |"
    echo "|---|---|---|---|---|"
    cat "$rows"
    echo
    echo "Figures depend on the machine and on what else it runs; compare rows of one run."
    echo
    echo "GET /health answers after a \`SELECT 1\`; GET /auth/validate checks the token's"
    echo "signature, then reads the session and the user; POST /auth verifies an Argon2id"
    echo "hash (64 MiB, at most one per core) and writes a session and a refresh token."
} >"$part"
write_section "$report" auth "$part"
echo "written to $report"

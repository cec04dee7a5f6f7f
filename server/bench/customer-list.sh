#!/bin/sh
# Measures the service time of the customer list with 10,000 customers, on SQLite
# and on PostgreSQL side by side in one run, and writes the figures to its
# section of server/docs/benchmarks.md. On demand, never in CI:
#
#   server/bench/customer-list.sh [BUILD_DIR]        (default: build)
#
# Needs wrk (apt-get install wrk), curl, jq, sqlite3 and psql; PostgreSQL as for
# the tests. Both servers run at once; each request is measured with wrk over one
# connection (so one request at a time: the time the service takes, no queueing),
# BOLTWISE_BENCH_SECONDS (10) seconds per request and database, taking turns.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
server="$build/server/boltwise-server"
seconds=${BOLTWISE_BENCH_SECONDS:-10}
customers=10000
report="$root/server/docs/benchmarks.md"
. "$here/report.sh"
for tool in wrk curl jq sqlite3 psql; do
    command -v "$tool" >/dev/null || { echo "$tool is needed (apt-get install $tool)" >&2; exit 1; }
done
[ -x "$server" ] || { echo "build the server first: cmake --build $build" >&2; exit 1; }

work=$(mktemp -d /tmp/boltwise-bench.XXXXXX)
pids=""
cleanup() {
    for pid in $pids; do
        kill "$pid" 2>/dev/null || true
    done
    "$root/server/tests/postgres-cluster.sh" stop "$work/pg" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

password="Bench#$(od -An -N6 -tx1 /dev/urandom | tr -d ' \n')"

# start_server NAME DATABASE: the server with the demo workspace (300 customers);
# prints its base URL once it answers.
start_server() {
    port=$(( $(od -An -N2 -tu2 /dev/urandom | tr -d ' ') % 20000 + 30000 ))
    "$server" --listen "127.0.0.1:$port" --data-dir "$work/data-$1" --database "$2" \
        --demo --demo-password "$password" --log-level warn >"$work/server-$1.log" 2>&1 &
    echo $! >"$work/pid-$1"
    for _ in $(seq 1 100); do
        curl -fs "http://127.0.0.1:$port/health" >/dev/null 2>&1 && { echo "http://127.0.0.1:$port"; return 0; }
        sleep 0.1
    done
    cat "$work/server-$1.log" >&2
    exit 1
}

sign_in() {
    curl -fs -H 'Content-Type: application/json' \
        -d "{\"username\":\"demo\",\"password\":\"$password\"}" "$1/auth" | jq -r .accessToken
}

# Fills the demo workspace up to $customers customers.
seed() {
    count=$(curl -fs -H "Authorization: Bearer $2" "$1/customers?limit=1" | jq .total)
    awk -v count=$((customers - count)) -f "$here/seed-customers.awk" >"$work/seed.sql"
    shift 2
    "$@" <"$work/seed.sql" >/dev/null
}

"$root/server/tests/postgres-cluster.sh" start "$work/pg" >/dev/null
pg_url=$(cat "$work/pg/url")
sqlite_base=$(start_server sqlite "$work/data-sqlite/boltwise.db")
pids="$pids $(cat "$work/pid-sqlite")"
pg_base=$(start_server postgresql "$pg_url")
pids="$pids $(cat "$work/pid-postgresql")"
sqlite_token=$(sign_in "$sqlite_base")
pg_token=$(sign_in "$pg_base")
seed "$sqlite_base" "$sqlite_token" sqlite3 "$work/data-sqlite/boltwise.db"
seed "$pg_base" "$pg_token" psql -q -v ON_ERROR_STOP=1 "$pg_url"

# A mobile suffix that some customers have.
suffix=$(curl -fs -H "Authorization: Bearer $sqlite_token" "$sqlite_base/customers?limit=1&sort=uuid" |
    jq -r '.items[0].mobile[-4:]')
sorted="/customers?page=1&limit=30&sort=fullname&order=asc"
filtered="$sorted&mobile=ENDS_WITH=$suffix"

# measure BASE TOKEN PATH: prints "median p95 requests failures".
measure() {
    BOLTWISE_BENCH_TOKEN=$2 wrk -t1 -c1 -d"${seconds}s" -s "$here/latency.lua" "$1$3" | tail -n 1
}

rows="$work/rows"
for request in "$sorted" "$filtered"; do
    found_sqlite=$(curl -fs -H "Authorization: Bearer $sqlite_token" "$sqlite_base$request" | jq .total)
    found_pg=$(curl -fs -H "Authorization: Bearer $pg_token" "$pg_base$request" | jq .total)
    set -- $(measure "$sqlite_base" "$sqlite_token" "$request")
    s_median=$1 s_p95=$2 s_requests=$3 s_failed=$4
    set -- $(measure "$pg_base" "$pg_token" "$request")
    p_median=$1 p_p95=$2 p_requests=$3 p_failed=$4
    ratio=$(awk -v p="$p_median" -v s="$s_median" 'BEGIN { printf "%.1f", p / s }')
    echo "| \`GET $request\` | $found_sqlite / $found_pg | $s_median | $s_p95 | $p_median | $p_p95 | $ratio | $((s_failed + p_failed)) |" >>"$rows"
done

part="$work/part"
{
    echo "## Customer list with $customers customers"
    echo
    echo "Written by \`server/bench/customer-list.sh\`; run it again to refresh these figures."
    echo
    echo "- Date: $(date -u +%Y-%m-%d), server $("$server" --version 2>/dev/null || echo unknown)"
    echo "- Machine: $(nproc) cores, $(awk '/MemTotal/ {printf "%.1f GiB", $2 / 1048576}' /proc/meminfo), $(. /etc/os-release && echo "$PRETTY_NAME"), PostgreSQL $(psql --version | awk '{print $3}')"
    echo "- Data: the demo workspace filled up to $customers customers (\`bench/seed-customers.awk\`, straight into the database), each with a billing address."
    echo "- Load: wrk over one connection, one request at a time, ${seconds} s per request and database, both servers running; milliseconds per request as the client sees it over loopback."
    echo
    echo "| Request | Customers found (SQLite / PostgreSQL) | SQLite median | SQLite p95 | PostgreSQL median | PostgreSQL p95 | PostgreSQL / SQLite (median) | Failures |"
    echo "|---|---|---|---|---|---|---|---|"
    cat "$rows"
    echo
    echo "A page runs two statements (the count, then the page of 30 sorted by name with the"
    echo "id breaking ties, served by the index \`customers_account_idx\` on (account_id, fullname)),"
    echo "then reads the page's addresses in one statement. The mobile filter is"
    echo "\`LOWER(mobile_digits) LIKE '%NNNN'\` on the number's digits, kept beside it: a suffix"
    echo "cannot use an index, so it reads every customer of the workspace."
} >"$part"
write_section "$report" customer-list "$part"
echo "written to $report"

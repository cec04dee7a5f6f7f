#!/bin/sh
# Starts or stops a throw-away PostgreSQL cluster for the API tests.
#
#   postgres-cluster.sh start STATE_DIR   writes STATE_DIR/url (a postgresql:// URL)
#   postgres-cluster.sh stop STATE_DIR
#
# The cluster lives in a fresh folder under /tmp, listens on 127.0.0.1 only, on a
# free port, with a random password. PostgreSQL refuses to run as root, so as
# root the cluster runs as the "postgres" system user.
set -eu

action=${1:?start or stop}
state=${2:?state folder}
bin=${BOLTWISE_PG_BIN:-$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)}
[ -x "$bin/pg_ctl" ] || { echo "PostgreSQL server binaries not found (apt-get install postgresql)" >&2; exit 1; }

as_owner() {
    if [ "$(id -u)" = 0 ]; then
        runuser -u postgres -- "$@"
    else
        "$@"
    fi
}

stop_cluster() {
    [ -f "$state/data" ] || return 0
    data=$(cat "$state/data")
    as_owner "$bin/pg_ctl" -D "$data/cluster" -m fast -w stop >/dev/null 2>&1 || true
    rm -rf "$data"
    rm -f "$state/data" "$state/url"
}

case "$action" in
start)
    stop_cluster # a cluster left behind by an interrupted run
    mkdir -p "$state"
    data=$(mktemp -d /tmp/boltwise-pg.XXXXXX)
    echo "$data" >"$state/data"
    password=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    printf '%s\n' "$password" >"$data/password"
    [ "$(id -u)" = 0 ] && chown -R postgres:postgres "$data"
    as_owner "$bin/initdb" -D "$data/cluster" -U boltwise --pwfile="$data/password" \
        --auth=scram-sha-256 --encoding=UTF8 --no-locale >"$data/initdb.log" 2>&1 ||
        { cat "$data/initdb.log" >&2; exit 1; }
    rm -f "$data/password"
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        port=$(( $(od -An -N2 -tu2 /dev/urandom | tr -d ' ') % 30000 + 20000 ))
        if as_owner "$bin/pg_ctl" -D "$data/cluster" -l "$data/server.log" -w -t 60 \
            -o "-c listen_addresses=127.0.0.1 -p $port -k $data" start >/dev/null; then
            umask 077
            echo "postgresql://boltwise:$password@127.0.0.1:$port/postgres" >"$state/url"
            echo "PostgreSQL $("$bin/postgres" --version | awk '{print $3}') on port $port"
            exit 0
        fi
        echo "port $port is taken (attempt $attempt)" >&2
    done
    cat "$data/server.log" >&2
    exit 1
    ;;
stop)
    stop_cluster
    ;;
*)
    echo "usage: $0 start|stop STATE_DIR" >&2
    exit 2
    ;;
esac

#!/usr/bin/env bash
# A throwaway PostgreSQL server for the tests: a fresh cluster in a folder of its own under /tmp,
# listening on a Unix socket in that folder only, its one superuser let in without a password. Run
# as the postgres user when the tests run as root, as the server refuses to run as root.
#   test_server.sh start INFO   starts it and writes its connection string to INFO
#   test_server.sh stop INFO    stops the server INFO names and removes its folder
set -euo pipefail
action=${1:?start or stop}
info=${2:?the connection file}
port=54329

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bin" ]; then
    echo "No PostgreSQL server is installed (/usr/lib/postgresql/*/bin): run scripts/setup.sh." >&2
    exit 1
fi
as_owner=()
if [ "$(id -u)" -eq 0 ]; then
    as_owner=(runuser -u postgres --)
fi

folder_of() {
    sed -n 's/.*host=\([^ ]*\).*/\1/p' "$1"
}

stop() {
    local folder
    folder=$(folder_of "$info")
    if [ -n "$folder" ] && [ -d "$folder/data" ]; then
        "${as_owner[@]}" "$bin/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    [ -n "$folder" ] && rm -rf "$folder"
    rm -f "$info"
}

case $action in
start)
    # A server left by a run that was stopped before it could clean up.
    [ -f "$info" ] && stop
    folder=$(mktemp -d /tmp/pantrio-test-server.XXXXXX)
    if [ "$(id -u)" -eq 0 ]; then
        chown postgres: "$folder"
    fi
    if ! "${as_owner[@]}" "$bin/initdb" -D "$folder/data" -U pantrio_test --auth=trust --encoding=UTF8 \
        --locale=C.UTF-8 >"$folder/initdb.log" 2>&1; then
        cat "$folder/initdb.log" >&2
        rm -rf "$folder"
        exit 1
    fi
    # Durability is of no use to a cluster thrown away after the run.
    if ! "${as_owner[@]}" "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 \
        -o "-k $folder -p $port -c listen_addresses= -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
        start >/dev/null; then
        cat "$folder/server.log" >&2
        rm -rf "$folder"
        exit 1
    fi
    echo "host=$folder port=$port user=pantrio_test dbname=postgres" >"$info"
    ;;
stop)
    [ -f "$info" ] && stop
    ;;
*)
    echo "test_server.sh start|stop INFO" >&2
    exit 2
    ;;
esac

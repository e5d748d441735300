#!/usr/bin/env bash
# Loads an SQL script twice into a private MariaDB server and prints the
# answers to a file of queries (tab-separated, no column names).
# The server lives in a temporary folder, listens only on a socket there (no
# network port), and is stopped by its process id however the run ends.
# Usage: mariadb_check.sh SCRIPT QUERIES
set -euo pipefail
script="$1"
queries="$2"
export PATH="$PATH:/usr/sbin:/usr/bin"
for b in mariadbd mariadb-install-db mariadb mariadb-admin; do
  command -v "$b" >/dev/null || { echo "$b is not installed (scripts/install-deps.sh installs it)" >&2; exit 2; }
done

dir=$(mktemp -d /tmp/vt-mariadb.XXXXXX)
pid=""
cleanup() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT

user=$(id -un)
timeout 120 mariadb-install-db --no-defaults --datadir="$dir/data" --user="$user" \
  --auth-root-authentication-method=normal --skip-test-db >"$dir/install.log" 2>&1 \
  || { cat "$dir/install.log" >&2; exit 3; }
mariadbd --no-defaults --datadir="$dir/data" --socket="$dir/sock" --skip-networking \
  --pid-file="$dir/pid" --user="$user" --log-error="$dir/error.log" \
  --innodb-buffer-pool-size=16M --skip-log-bin >/dev/null 2>&1 &
pid=$!

ready=""
for _ in $(seq 300); do
  if ! kill -0 "$pid" 2>/dev/null; then cat "$dir/error.log" >&2; exit 4; fi
  if mariadb-admin --no-defaults --socket="$dir/sock" -uroot ping >/dev/null 2>&1; then ready=1; break; fi
  sleep 0.1
done
[ -n "$ready" ] || { echo "the server did not start within 30 s" >&2; cat "$dir/error.log" >&2; exit 5; }

client=(mariadb --no-defaults --socket="$dir/sock" -uroot --default-character-set=utf8mb4)
timeout 300 "${client[@]}" <"$script"
timeout 300 "${client[@]}" <"$script"
timeout 60 "${client[@]}" -N -B <"$queries"

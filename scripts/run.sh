#!/usr/bin/env bash
# Sets everything up, starts the Remote service with its demo workspace, serves the
# web client on a local address, and opens the desktop window (or, without a
# display, keeps serving the web address until Ctrl+C).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

service_url=http://127.0.0.1:8470
web_url=http://127.0.0.1:8080

# The demo password is made on the first run and kept beside the build, readable by
# its owner only; the service uses it only when it creates the demo workspace.
password_file=$cache/demo-password
if [ ! -s "$password_file" ]; then
  (umask 077 && head -c 18 /dev/urandom | base64 | tr -d '/+=' | head -c 14 >"$password_file" &&
    printf '!7\n' >>"$password_file")
fi
demo_password=$(tr -d '\n' <"$password_file")

if curl -fsS "$service_url/health" >/dev/null 2>&1; then
  echo "Something already answers on $service_url: stop it first." >&2
  exit 1
fi

pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; wait 2>/dev/null || true' EXIT INT TERM

echo "==> Starting the service on $service_url (log: $cache/server.log)"
"$repo/build/server/boltwise-server" --demo --demo-password "$demo_password" \
  --allowed-origins "boltwise://app,$web_url,http://localhost:8080,http://localhost:5173" \
  --app-url "$web_url" >>"$cache/server.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do
  curl -fsS "$service_url/health" >/dev/null 2>&1 && break
  kill -0 "${pids[0]}" 2>/dev/null || { echo "The service stopped; see $cache/server.log" >&2; exit 1; }
  sleep 0.1
done

node "$repo/webapp/scripts/serve-dist.mjs" --dir "$repo/webapp/dist" --port 8080 \
  >>"$cache/web.log" 2>&1 &
pids+=($!)

cat <<EOT

  Boltwise is running.
    Web address:  $web_url
    Sign in as:   demo
    Password:     $demo_password   (kept in $password_file)

EOT

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "==> Opening the desktop window (close it to stop everything)"
  "$repo/build/desktop/boltwise"
else
  echo "No display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so no desktop window:"
  echo "use the web address above. Press Ctrl+C to stop."
  wait "${pids[0]}"
fi

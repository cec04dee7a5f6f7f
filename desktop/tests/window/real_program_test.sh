#!/usr/bin/env bash
# Starts the real program on a virtual display and checks its window from outside:
# it appears once the web client has mounted, at 1280 x 800, with an 800 x 600 minimum.
set -euo pipefail
program=$1
home=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$home"' EXIT
XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache "$program" &
pid=$!

window=""
for _ in $(seq 1 300); do
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: the program ended before showing its window" >&2
    exit 1
  fi
  window=$(xwininfo -root -tree 2>/dev/null | awk '/"Boltwise": \(/ && /1280x800/ {print $1; exit}')
  if [ -n "$window" ] && xwininfo -id "$window" | grep -q 'Map State: IsViewable'; then
    break
  fi
  window=""
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "FAIL: no visible 1280x800 window titled Boltwise" >&2
  xwininfo -root -tree >&2 || true
  exit 1
fi
if ! xprop -id "$window" WM_NORMAL_HINTS | grep -q 'program specified minimum size: 800 by 600'; then
  echo "FAIL: the window does not declare an 800x600 minimum" >&2
  xprop -id "$window" WM_NORMAL_HINTS >&2
  exit 1
fi
echo "ok: window $window visible at 1280x800 with an 800x600 minimum"

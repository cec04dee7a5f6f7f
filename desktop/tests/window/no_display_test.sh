#!/usr/bin/env bash
# Without a display the program says so on one line and ends with status 101.
set -uo pipefail
output=$(env -u DISPLAY -u WAYLAND_DISPLAY "$1" 2>&1 >/dev/null)
status=$?
if [ "$status" -ne 101 ]; then
  echo "FAIL: exit status $status, expected 101" >&2
  exit 1
fi
if [ "$(printf '%s\n' "$output" | wc -l)" -ne 1 ] || ! grep -q 'no display' <<<"$output"; then
  echo "FAIL: expected one line naming the missing display, got: $output" >&2
  exit 1
fi
echo "ok: $output"

#!/usr/bin/env bash
# Sets everything up and opens the desktop window.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display here (neither DISPLAY nor WAYLAND_DISPLAY is set): the desktop window cannot open." >&2
  exit 1
fi
exec "$repo/build/desktop/boltwise"

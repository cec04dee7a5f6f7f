#!/usr/bin/env bash
# Cold start: time from process start until the main window is visible on screen,
# over several runs, each with fresh web view storage. Needs an X display (run it
# under desktop/tests/window/with_xvfb.sh on a headless machine).
# Usage: cold_start.sh PROGRAM [RUNS]
set -euo pipefail
program=$1
runs=${2:-10}
times=()
for _ in $(seq 1 "$runs"); do
  home=$(mktemp -d)
  start=$(date +%s%N)
  XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache "$program" 2>/dev/null &
  pid=$!
  until window=$(xwininfo -root -tree 2>/dev/null | awk '/"Boltwise": \(/ && /1280x800/ {print $1; exit}') &&
    [ -n "$window" ] && xwininfo -id "$window" 2>/dev/null | grep -q IsViewable; do
    sleep 0.005
  done
  end=$(date +%s%N)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  rm -rf "$home"
  times+=($(((end - start) / 1000000)))
done
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "cold start to visible window, %d runs: min %d ms, median %d ms, max %d ms\n", NR, a[1], a[int((NR+1)/2)], a[NR]}'

#!/usr/bin/env bash
# Peak resident memory of a one-minute window match (1280x720), release build.
# Runs under a virtual X server when no display is set. Prints the figure in MB.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$root/build/release/vantor-arena}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
run=("$binary" --resolution 1280x720 --seed 7 --data-dir "$data" --script "$root/bench/window_drive.script")
report="$data/time.txt"
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1920x1080x24" /usr/bin/time -v -o "$report" "${run[@]}" >/dev/null 2>&1
else
  /usr/bin/time -v -o "$report" "${run[@]}" >/dev/null 2>&1
fi
kb=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$report")
echo "peak resident memory of a one-minute window match: $((kb / 1024)) MB"

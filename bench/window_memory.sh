#!/usr/bin/env bash
# Peak resident memory of a one-minute window match (1280x720, 32 enemies), release
# build. Runs under a virtual X server when no display is set, with OpenAL's null output
# as the sound device, so the sounds are made, uploaded and played as on a player's machine
# whatever this one has. Prints the figure in MB; when a step of the drive fails (the
# match never started), says so and exits 1.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$root/build/release/vantor-arena}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
run=("$binary" --resolution 1280x720 --enemies 32 --seed 7 --data-dir "$data" --script "$root/bench/window_drive.script")
report="$data/time.txt"
export ALSOFT_DRIVERS=null
log="$data/run.txt"
status=0
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1920x1080x24" /usr/bin/time -v -o "$report" "${run[@]}" >"$log" 2>&1 || status=$?
else
  /usr/bin/time -v -o "$report" "${run[@]}" >"$log" 2>&1 || status=$?
fi
if [ "$status" -ne 0 ]; then
  echo "window_memory: the drive failed (exit $status); no figure. The game's last lines:" >&2
  tail -n 20 "$log" >&2
  exit 1
fi
kb=$(awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}' "$report")
echo "peak resident memory of a one-minute window match: $((kb / 1024)) MB"

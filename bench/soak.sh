#!/usr/bin/env bash
# Soak: the sanitizer build plays with --autoplay for an hour of game time
# (216,000 frames at 60 fps), headless, and its resident memory is sampled at
# every minute of game time. Fails on a sanitizer report, a non-zero exit, or
# memory that keeps growing after the first minutes (the last sample more than
# 10% above the one at minute 5).
#   bench/soak.sh [--minutes N] [--no-memory-check] [--binary PATH]
# Until enemy cars fight, the script below stands in for them: every 90 s of game
# time it destroys the player's car, so matches, revive ads and replays cycle.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="$root/build/asan/vantor-arena"
minutes=60
check_memory=1
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes) minutes="$2"; shift 2 ;;
    --no-memory-check) check_memory=0; shift ;;
    --binary) binary="$2"; shift 2 ;;
    *) echo "soak.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
script="$work/soak.script"
: > "$script"
for ((s = 30; s <= minutes * 60; s += 30)); do
  echo "wait 30" >> "$script"
  (( s % 60 == 0 )) && echo "log soak minute $((s / 60))" >> "$script"
  (( s % 90 == 0 )) && echo "call VantorPlayerEntity TakeDamage 100000" >> "$script"
done
# A tiny quarantine: the default one (256 MB of freed blocks held back) would fill
# for most of the hour and look like growth of the game's own memory.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:quarantine_size_mb=1:thread_local_quarantine_size_kb=64}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
fifo="$work/log"
mkfifo "$fifo"
"$binary" --headless --mute --verbose --seed 19 --data-dir "$work/data" --autoplay --script "$script" \
  --frames $((minutes * 3600 + 60)) > "$work/matches.jsonl" 2> "$fifo" &
pid=$!
samples=()
reports=0
while IFS= read -r line; do
  case "$line" in
    "soak minute "*)
      kb=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
      samples+=("$kb")
      printf 'minute %3s  resident %6d MB\n' "${line#soak minute }" $((kb / 1024)) ;;
    *AddressSanitizer*|*LeakSanitizer*|*"runtime error"*)
      reports=$((reports + 1)); echo "$line" ;;
  esac
done < "$fifo"
set +e
wait "$pid"
code=$?
set -e
matches=$(wc -l < "$work/matches.jsonl")
echo "exit code $code, $matches matches, $reports sanitizer report lines, ${#samples[@]} samples"
tail -n 3 "$work/matches.jsonl"
[ "$code" -eq 0 ] && [ "$reports" -eq 0 ] && [ "${#samples[@]}" -eq "$minutes" ] && [ "$matches" -gt 0 ] || exit 1
if [ "$check_memory" -eq 1 ] && [ "$minutes" -ge 10 ]; then
  base=${samples[4]} last=${samples[-1]}
  if [ "$last" -gt $((base * 110 / 100)) ]; then
    echo "memory grew: $((base / 1024)) MB at minute 5, $((last / 1024)) MB at the end"
    exit 1
  fi
  echo "memory flat: $((base / 1024)) MB at minute 5, $((last / 1024)) MB at the end"
fi

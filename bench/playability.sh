#!/usr/bin/env bash
# Playability: how long the autopilot survives a match with the first car and with
# a better one, at the arena's default enemy count. Not part of the test suite.
#
#   bench/playability.sh [-b BUILD_DIR] [-m MATCHES] [-j JOBS] [-c "CARS"] [SEED ...]
#
# For each car and each seed S it plays MATCHES matches (default 20), match i in a
# process of its own with --seed S*1000+i and a fresh data folder, so the autopilot
# never takes its winnings to the garage and changes car halfway (it shops after
# every second match). Car 0 is the first car; for another index the car is bought
# with the starting gems through the garage, as a player would, in a short scripted
# run whose data folder every match then starts from. Survival is what the
# autopilot reports: the match's survived seconds, both lives when it was revived.
# Prints one line per car and seed and one per car over all seeds: median,
# quartiles, min and max in seconds, and the median kills.
# Defaults: build/release, seeds 1 2 3, cars "0 1" (Scout and Brawler).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/release
matches=20
jobs=$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))
cars="0 1"
while getopts "b:m:j:c:" opt; do
  case $opt in
    b) build=$OPTARG ;;
    m) matches=$OPTARG ;;
    j) jobs=$OPTARG ;;
    c) cars=$OPTARG ;;
    *) echo "usage: $0 [-b BUILD_DIR] [-m MATCHES] [-j JOBS] [-c \"CARS\"] [SEED ...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3)

game=$build/vantor-arena
[ -x "$game" ] || { echo "no game binary at $game (cmake --preset release && cmake --build build/release)" >&2; exit 2; }
# A match that has not ended after this much game time is reported as capped.
cap=3600

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A data folder that owns car $1 and has it selected, bought with the first run's gems.
garage_with_car() {
  local car=$1 dir=$work/garage$car
  mkdir -p "$dir"
  {
    echo "wait 5.3"
    echo "tap Canvas/WelcomePanel/TapButton"
    echo "wait 3.2"
    for _ in $(seq 1 "$car"); do
      echo "tap Canvas/GaragePanel/NextCarButton"
      echo "wait 0.6"
    done
    echo "tap Canvas/GaragePanel/BuyButton/BuyGemButton"
    echo "wait 0.4"
    echo "tap Canvas/GaragePanel/AreYouSurePopUp/Window/ConfirmCarGem"
    echo "wait 1.2"
    echo "expect-store CURRENT_CAR_INDEX $car"
  } > "$work/buy$car.script"
  if ! "$game" --headless --seed 1 --data-dir "$dir" --script "$work/buy$car.script" > "$work/buy$car.log" 2>&1; then
    echo "could not buy car $car with the starting gems:" >&2
    cat "$work/buy$car.log" >&2
    exit 1
  fi
  rm -f "$dir/vantor-arena.lock" "$dir/vantor-arena.log"
}

play() {  # car seed match
  local dir=$work/run_$1_$2_$3
  mkdir -p "$dir"
  if [ "$1" != 0 ]; then cp "$work/garage$1"/settings.db* "$dir/"; fi
  "$game" --headless --seed $(( $2 * 1000 + $3 )) --autoplay --matches 1 --seconds $cap --data-dir "$dir" \
      2> /dev/null | grep '^{' > "$work/match_$1_$2_$3.json" || true
  rm -rf "$dir"
}

summary() {  # label file...
  local label=$1
  shift
  python3 - "$label" "$cap" "$@" <<'EOF'
import json, statistics, sys
label, cap, files = sys.argv[1], float(sys.argv[2]), sys.argv[3:]
rows = []
for f in files:
    text = open(f).read().strip()
    rows.append(json.loads(text) if text else {"survivedSeconds": cap, "capped": True})
s = sorted(r["survivedSeconds"] for r in rows)
q1, _, q3 = statistics.quantiles(s, n=4, method="inclusive") if len(s) > 1 else (s[0], s[0], s[0])
cars = sorted({r["car"] for r in rows if "car" in r})
capped = sum(1 for r in rows if r.get("capped"))
revived = sum(1 for r in rows if r.get("revived"))
deaths = {}
for r in rows:
    for cause, n in r.get("deathsByCause", {}).items():
        deaths[cause] = deaths.get(cause, 0) + n
print(f"{label:<22} car {','.join(cars) or '?':<8} n {len(s):>3}  median {statistics.median(s):6.1f} s"
      f"  quartiles {q1:6.1f} {q3:6.1f}  min {s[0]:6.1f}  max {s[-1]:6.1f}"
      f"  kills {statistics.median(r.get('kills', 0) for r in rows):4.1f}  revived {revived}"
      f"  deaths {' '.join(f'{c} {n}' for c, n in sorted(deaths.items()))}"
      + (f"  capped at {cap:.0f} s: {capped}" if capped else ""))
EOF
}

start=$(date +%s)
for car in $cars; do
  [ "$car" = 0 ] || garage_with_car "$car"
  for seed in "${seeds[@]}"; do
    for i in $(seq 1 "$matches"); do
      play "$car" "$seed" "$i" &
      while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
    done
  done
done
wait

for car in $cars; do
  for seed in "${seeds[@]}"; do summary "car $car seed $seed" "$work"/match_"$car"_"$seed"_*.json; done
  summary "car $car all seeds" "$work"/match_"$car"_*_*.json
done
echo "$(( $(date +%s) - start )) s wall clock, $jobs matches at a time"

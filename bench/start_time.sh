#!/usr/bin/env bash
# Start-up times, release build, medians of RUNS (7) after one warm-up run: a window's
# process start to its first frame shown (1280x720, timed from outside: the launch to the
# game's "first frame shown" line) and a headless `--frames 1` from start to exit.
# With a second binary the two take turns, run by run, so a drifting machine hits both.
# Runs under a virtual X server when no display is set; the software rasteriser and
# OpenAL's null output are asked for.
#   bench/start_time.sh [BINARY [OTHER_BINARY]]     RUNS=15 bench/start_time.sh ...
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binaries=("${1:-$root/build/release/vantor-arena}")
[ $# -ge 2 ] && binaries+=("$2")
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
export LIBGL_ALWAYS_SOFTWARE=1
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"  # a sound device that is always there, as in the tests
python3 - "${RUNS:-7}" "${binaries[@]}" <<'EOF'
import shutil, statistics, subprocess, sys, tempfile, time

runs, binaries = int(sys.argv[1]), sys.argv[2:]
data = {b: tempfile.mkdtemp(prefix="start_time.") for b in binaries}  # navmesh cache kept between runs

def first_frame(binary):
    start = time.monotonic()
    game = subprocess.Popen([binary, "--frames", "1", "--resolution", "1280x720", "--verbose",
                             "--data-dir", data[binary]],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    shown = None
    for line in game.stderr:
        if "first frame shown" in line:
            shown = time.monotonic() - start
            break
    game.stderr.read()
    if game.wait() != 0 or shown is None:
        sys.exit(f"start_time: {binary} showed no first frame (exit {game.returncode})")
    return shown

def headless(binary):
    start = time.monotonic()
    code = subprocess.run([binary, "--headless", "--frames", "1", "--data-dir", data[binary]],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
    if code != 0:
        sys.exit(f"start_time: {binary} --headless exited {code}")
    return time.monotonic() - start

figures = {b: {"window": [], "headless": []} for b in binaries}
for run in range(runs + 1):
    for b in binaries:
        window, alone = first_frame(b), headless(b)
        if run:  # the first run warms the caches: the navmesh file, the driver's shaders
            figures[b]["window"].append(window)
            figures[b]["headless"].append(alone)
for b in binaries:
    f = figures[b]
    print(f"{b}: first window frame {statistics.median(f['window']):.3f} s "
          f"(min {min(f['window']):.3f}, max {max(f['window']):.3f}); "
          f"headless start to exit {statistics.median(f['headless']):.3f} s "
          f"(min {min(f['headless']):.3f}, max {max(f['headless']):.3f})")
for folder in data.values():
    shutil.rmtree(folder)
if len(binaries) == 2:
    a, b = (figures[x]["window"] for x in binaries)
    print(f"first window frame, first / second run by run: median {statistics.median(x / y for x, y in zip(a, b)):.2f}")
EOF

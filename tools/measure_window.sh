#!/usr/bin/env bash
# Measures the program as a user meets it, on a private X server: the warm
# start-up to the painted window (bench/start_up_timer.cpp), and the
# resident memory of one window over hundreds of runs of the largest list
# (the window's defaults with the limit 2: 2995 reflections), each started
# with Space on "Bilder generieren", as from the keyboard.
#
#   bash tools/measure_window.sh [RUNS] [STARTS]
#
# 300 runs and 11 starts (the first one only warms the caches) by default.
# Needs the build with the benchmark (configure with
# -DBEUGUNGSBILDER_BENCH=ON; $BUILD_DIR, build by default). Prints figures
# only; the wall clock counts whatever else the machine is doing, so run it
# on a quiet machine, and not niced, for figures worth comparing.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-300}
starts=${2:-11}
build=${BUILD_DIR:-build}
program=$build/app/beugungsbilder
timer=$build/bench/start_up_timer
for tool in "$program" "$timer"; do
    if [ ! -x "$tool" ]; then
        echo "missing $tool: build with -DBEUGUNGSBILDER_BENCH=ON first" >&2
        exit 1
    fi
done
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "missing $tool: bash tools/install_dependencies.sh installs it" >&2; exit 1; }
done

work=$(mktemp -d)
server='' window_program=''
cleanup() {
    [ -n "$window_program" ] && kill "$window_program" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A display of its own: Xvfb picks a free number and writes it to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

echo "start-up ($starts starts on display $DISPLAY; load average $(cut -d' ' -f1-3 /proc/loadavg))"
"$timer" "$program" "$starts"

"$program" 2>"$work/program.log" &
window_program=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Beugungsbilder$' | head -n1)
xdotool windowfocus --sync "$window"
sleep 0.5

resident() { awk '/^VmRSS:/ { print $2 }' "/proc/$window_program/status"; }
# The window's processor time in clock ticks, user and system.
ticks() { awk '{ print $14 + $15 }' "/proc/$window_program/stat"; }
# Waits until the window has worked through the keys sent to it.
settle() {
    local before after
    after=$(ticks)
    while true; do
        sleep 0.5
        before=$after
        after=$(ticks)
        [ "$before" = "$after" ] && break
    done
}
# Space on the focused "Bilder generieren", n times.
press() { xdotool key --repeat "$1" --delay 30 space; settle; }

shown=$(resident)
# "Bilder generieren" has the focus first; five Tabs on is the limit.
xdotool key --delay 40 Tab Tab Tab Tab Tab ctrl+a 2 shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
press 20
warm=$(resident)
ticks_before=$(ticks)
press "$runs"
after=$(resident)
ticks_after=$(ticks)
hz=$(getconf CLK_TCK)
kill -0 "$window_program" || { echo "the program ended:" >&2; cat "$work/program.log" >&2; exit 1; }

echo
echo "memory (one window, the largest list started $runs times from the keyboard)"
awk -v shown="$shown" -v warm="$warm" -v after="$after" -v runs="$runs" \
    -v ticks=$((ticks_after - ticks_before)) -v hz="$hz" 'BEGIN {
    printf "  resident when shown %.1f MiB, after 20 runs %.1f MiB, after %d more %.1f MiB (%+d KiB): %s\n",
           shown / 1024, warm / 1024, runs, after / 1024, after - warm, (after - warm <= 1024) ? "flat" : "GROWS"
    printf "  processor time of the window for them %.2f s, %.1f ms a run with its repaint\n",
           ticks / hz, ticks / hz / runs * 1000
}'
echo "load average $(cut -d' ' -f1-3 /proc/loadavg)"

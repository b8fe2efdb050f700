#!/usr/bin/env bash
# Searches for the slowest inputs of the whole generation run: the run
# fuzzer with its time objective (every input slower than all before it is
# kept and bred from), for a bounded time, and then the slowest it wrote.
#
#   bash tools/fuzz_slowest.sh [SECONDS]
#
# 1800 seconds by default; build and corpus as tools/fuzz.sh makes them, the
# slow inputs in <build>/slowest/, named by their time in microseconds under
# the instrumentation (some four times the program's). Worth keeping are the
# slowest few: they go into tests/fuzz/inputs/generation_run/ as slow-<what>,
# where the fuzz tests replay them and the benchmark times them against the
# literal evaluation, slowest first.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-1800}
build=${FUZZ_BUILD_DIR:-build-fuzz}

bash tools/install_dependencies.sh
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBEUGUNGSBILDER_FUZZ=ON -DBEUGUNGSBILDER_BENCH=OFF
nice -n 10 cmake --build "$build" -j2 --target fuzz_generation_run

export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
corpus="$build/corpus/generation_run"
slowest="$build/slowest"
mkdir -p "$corpus" "$slowest" "$build/findings/generation_run"
cp -n tests/fuzz/inputs/generation_run/* "$corpus"/ 2>/dev/null || true
set +e
BEUGUNGSBILDER_SLOWEST="$slowest" ASAN_OPTIONS=detect_leaks=0 nice -n 10 \
    "$build/tests/fuzz/fuzz_generation_run" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -max_len=512 -fork=1 -ignore_timeouts=1 -ignore_crashes=1 -ignore_ooms=1 \
    -artifact_prefix="$build/findings/generation_run/" >"$build/fuzz-slowest.log" 2>&1
set -e
echo "the slowest inputs found (microseconds under the instrumentation):"
ls "$slowest" | sort -r | head -10

#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under a virtual X display.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=${ORLENTA_TEST_BUILD:-build/test}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug
jobs=${ORLENTA_JOBS:-$(nproc)}
cmake --build "$build" --parallel "$jobs"

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb
# A per-test timeout keeps a hung event loop from eating the whole run.
# -noreset: by default the X server resets whenever its last client leaves, and a test
# starting during that reset cannot connect; parallel tests hit that gap now and then.
xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" \
  ctest --test-dir "$build" --output-on-failure --timeout 120 --parallel "$jobs"

# A short bounded fuzz run of every target (its own clang build): each fuzzes this many seconds
# once its seeds are read, and a crash, a leak of the project's or a sanitizer report fails the
# command; ORLENTA_FUZZ_SECONDS=0 skips it.
fuzz_seconds=${ORLENTA_FUZZ_SECONDS:-20}
if [ "$fuzz_seconds" != 0 ]; then
  ORLENTA_JOBS="$jobs" bash scripts/fuzz.sh "$fuzz_seconds"
fi

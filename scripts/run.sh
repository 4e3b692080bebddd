#!/usr/bin/env bash
# Installs what is missing, builds the program in Release, and starts Orlenta. Only the
# program and what it needs to build (its libraries, the help document) are built: the tests,
# benchmarks and developer tools wait for their own commands.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target orlenta --parallel "${ORLENTA_JOBS:-$(nproc)}"

exec "$build/orlenta" "$@"

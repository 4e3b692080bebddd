#!/usr/bin/env bash
# Installs what is missing, builds in Release, and starts Orlenta.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --parallel "${ORLENTA_JOBS:-$(nproc)}"

exec "$build/orlenta" "$@"

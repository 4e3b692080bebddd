#!/usr/bin/env bash
# Installs what is missing, builds in Release, and starts Orlenta.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --parallel "$(nproc)"

if [ ! -x "$build/orlenta" ]; then
  echo "run: the program itself is not built yet; only the libraries, tests and benchmarks exist." >&2
  exit 1
fi
exec "$build/orlenta" "$@"

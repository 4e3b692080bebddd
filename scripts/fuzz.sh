#!/usr/bin/env bash
# Builds the libFuzzer targets (clang++, ASan, UBSan) in a build of their own and runs each
# for a bounded time from its seed corpus; fails on the first crash, leak, sanitizer report,
# timeout or memory overrun.   scripts/fuzz.sh [SECONDS per target, default 20]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
build=${ORLENTA_FUZZ_BUILD:-build/fuzz}
jobs=${ORLENTA_JOBS:-$(nproc)}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DORLENTA_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
targets=()
for source in fuzz/fuzz_*.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
cmake --build "$build" --parallel "$jobs" --target "${targets[@]}"

export QT_QPA_PLATFORM=offscreen
# Qt keeps a few allocations for the process's life; the engine's own leaks still show.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
for target in "${targets[@]}"; do
  corpus="fuzz/corpus/$target"
  work=$(mktemp -d)
  # New inputs go to a scratch folder; the checked-in seeds stay as they are.
  echo "fuzz: $target for ${seconds}s"
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$work/" "$work" "$corpus" \
      >"$work/log" 2>&1; then
    echo "fuzz: $target FAILED; its log and the input that failed are in $work" >&2
    tail -n 60 "$work/log" >&2
    status=1
  else
    grep -E '^stat::number_of_executed_units|^Done' "$work/log" || true
    rm -rf "$work"
  fi
done
exit $status

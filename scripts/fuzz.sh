#!/usr/bin/env bash
# Builds the libFuzzer targets (clang++, ASan, UBSan, LeakSanitizer) in a build of their own and
# runs every one from its seeds with its dictionary; fails on the first crash, leak, sanitizer
# report, timeout or memory overrun.
#   scripts/fuzz.sh [SECONDS]        each target fuzzes SECONDS (default 20) once its seeds are
#                                    read; first a target with a planted leak must fail
#   scripts/fuzz.sh --long SECONDS   each target SECONDS with -fork on ORLENTA_FUZZ_WORKERS
#                                    processes (default: every core), then a table of runs, runs
#                                    a CPU second and coverage, and the RTF handlers reached
# ORLENTA_FUZZ_TARGETS="fuzz_loader fuzz_prefs" runs only those.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=short
if [ "${1:-}" = --long ]; then
  mode=long
  seconds=${2:?"scripts/fuzz.sh --long SECONDS"}
else
  seconds=${1:-20}
fi
build=${ORLENTA_FUZZ_BUILD:-build/fuzz}
jobs=${ORLENTA_JOBS:-$(nproc)}
workers=${ORLENTA_FUZZ_WORKERS:-$(nproc)}
timeout=10
planted=fuzz_planted_leak

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DORLENTA_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
if [ -n "${ORLENTA_FUZZ_TARGETS:-}" ]; then
  read -r -a targets <<<"$ORLENTA_FUZZ_TARGETS"
else
  targets=()
  for source in fuzz/fuzz_*.cpp; do
    targets+=("$(basename "$source" .cpp)")
  done
fi
cmake --build "$build" --parallel "$jobs" --target "${targets[@]}" "$planted"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
# Only allocations outside the project are suppressed: a leak of the project's fails the run.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/fuzz/leaks.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# The dictionary a target's inputs are made with; paste and drop payloads are RTF and engine XML.
dictionary_of() {
  case $1 in
    fuzz_rtf_reader | fuzz_rtf_import | "$planted") echo fuzz/dictionaries/rtf.dict ;;
    fuzz_loader | fuzz_script_bytes | fuzz_layout) echo fuzz/dictionaries/engine-xml.dict ;;
    fuzz_prefs) echo fuzz/dictionaries/preferences.dict ;;
    fuzz_update_feed) echo fuzz/dictionaries/update-feed.dict ;;
    fuzz_word_list) echo fuzz/dictionaries/word-list.dict ;;
    fuzz_paste_drop) echo "fuzz/dictionaries/rtf.dict fuzz/dictionaries/engine-xml.dict" ;;
  esac
}

seeds_of() {
  case $1 in
    "$planted") echo fuzz/corpus/fuzz_rtf_reader ;;
    *) echo "fuzz/corpus/$1" ;;
  esac
}

# What a target's shape asks of the fuzzer. An imported RTF document is read, laid out, written
# and read back: tens of thousands of features a run, each counted as rare until seen 255
# times, and the fuzzer's linear search of its rare features was most of a fresh process's
# CPU (every -fork job is one). Seen 16 times, a feature is common.
target_options_of() {
  case $1 in
    fuzz_rtf_import) echo -entropic_feature_frequency_threshold=16 ;;
  esac
}

# The options every run shares; $1 the target, $2 its scratch folder.
common_options() {
  local dictionaries
  dictionaries=$(dictionary_of "$1")
  options=(-rss_limit_mb=2048 -timeout="$timeout" -max_len=65536 -detect_leaks=1 -print_final_stats=1
           -artifact_prefix="$2/")
  # shellcheck disable=SC2207
  options+=($(target_options_of "$1"))
  if [ -n "$dictionaries" ]; then
    # shellcheck disable=SC2086
    cat $dictionaries >"$2/dictionary"
    options+=(-dict="$2/dictionary")
  fi
}

# CPU seconds (user and system, children included) of a command into the file $1, its output
# into the file $2.
cpu_time() {
  local out=$1 log=$2
  shift 2
  local TIMEFORMAT='%U %S'
  { time "$@" >"$log" 2>&1; } 2>"$out"
}

check_dictionary() {
  local target=$1 log=$2
  [ -z "$(dictionary_of "$target")" ] && return 0
  if ! grep -m1 -E '^Dictionary: [0-9]+ entries' "$log" | sed "s/^/fuzz: $target: /"; then
    echo "fuzz: $target did not read its dictionary" >&2
    return 1
  fi
}

# One target in the short mode: its seeds are run one by one (each one's time is shown, the
# slowest named), then it fuzzes for the given seconds on top of the time the seeds took.
run_short() {
  local target=$1 work=$2 corpus
  corpus=$(seeds_of "$target")
  common_options "$target" "$work"
  mkdir -p "$work/new"
  local files=()
  while IFS= read -r -d '' file; do files+=("$file"); done < <(find -L "$corpus" -type f -print0 | sort -z)
  local start end
  start=$(date +%s%N)
  # The first seed twice: its first run carries the start-up and is not counted.
  "$build/fuzz/$target" "${options[@]}" "${files[0]}" "${files[@]}" >"$work/seeds.log" 2>&1 || return 1
  end=$(date +%s%N)
  local read_seconds=$(((end - start + 999999999) / 1000000000))
  awk -v limit=$((timeout * 100)) -v target="$target" '
    /^Running: / { file = $2 }
    /^Executed / && warm { count++; ms = $(NF - 1) + 0; if (ms >= slowest) { slowest = ms; name = file } }
    /^Executed / { warm = 1 }
    END {
      printf "fuzz: %s: %d seeds read, the slowest %s in %d ms\n", target, count, name, slowest
      if (slowest > limit) printf "fuzz: %s: seed %s took over a tenth of the timeout\n", target, name
    }' "$work/seeds.log"
  cpu_time "$work/cpu" "$work/log" "$build/fuzz/$target" "${options[@]}" \
    -max_total_time=$((seconds + read_seconds)) "$work/new" "$corpus" || return 1
  check_dictionary "$target" "$work/log" || return 1
  local runs cpu
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -n1)
  cpu=$(tail -n1 "$work/cpu" | awk '{ print $1 + $2 }')
  awk -v t="$target" -v r="${runs:-0}" -v c="$cpu" \
    'BEGIN { printf "fuzz: %s: %d runs, %.1f a CPU second\n", t, r, (c > 0 ? r / c : 0) }'
}

failed() {
  echo "fuzz: $1 FAILED; its logs and the input that failed are in $2" >&2
  tail -n 60 "$2/log" 2>/dev/null >&2 || tail -n 60 "$2/seeds.log" >&2
}

status=0
if [ "$mode" = short ]; then
  # The check that a leak of the project's fails the step: this target leaks on every input.
  work=$(mktemp -d)
  if (seconds=1 run_short "$planted" "$work") >/dev/null 2>&1 ||
    ! grep -q 'ERROR: LeakSanitizer: detected memory leaks' "$work"/*.log; then
    echo "fuzz: a planted leak went unreported: leak detection is not working (logs in $work)" >&2
    exit 1
  fi
  echo "fuzz: a planted leak fails the run, as it should"
  rm -rf "$work"
  for target in "${targets[@]}"; do
    work=$(mktemp -d)
    echo "fuzz: $target for ${seconds}s"
    if run_short "$target" "$work"; then
      rm -rf "$work"
    else
      failed "$target" "$work"
      status=1
    fi
  done
  exit $status
fi

# The long mode: a table row for each target.
report="$build/fuzz-long-report.txt"
rows=()
total_handlers=$(grep -ho '&RTFReader::command_[A-Za-z_]*' src/rtf/*.cpp | sort -u | wc -l)
handlers_reached() {
  # The RTF reader's handlers run by the target's corpus, from the fuzzer's coverage.
  "$build/fuzz/$1" -runs=0 -print_coverage=1 -rss_limit_mb=2048 -timeout="$timeout" "$2" "$(seeds_of "$1")" 2>&1 |
    grep -o 'COVERED_FUNC: .* RTFReader::command_[A-Za-z_]*' | grep -o 'command_[A-Za-z_]*' | sort -u
}
for target in "${targets[@]}"; do
  work=$(mktemp -d)
  mkdir -p "$work/new"
  common_options "$target" "$work"
  echo "fuzz: $target for ${seconds}s on $workers processes"
  if ! cpu_time "$work/cpu" "$work/log" "$build/fuzz/$target" "${options[@]}" -fork="$workers" \
      -ignore_timeouts=0 -ignore_ooms=0 -max_total_time="$seconds" "$work/new" "$(seeds_of "$target")"; then
    failed "$target" "$work"
    status=1
    continue
  fi
  check_dictionary "$target" "$work/log" || status=1
  # The last status line: "#RUNS: cov: C ft: F corp: N exec/s ...".
  last=$(grep -E '^#[0-9]+: cov: ' "$work/log" | tail -n1)
  runs=$(echo "$last" | sed -E 's/^#([0-9]+):.*/\1/')
  cov=$(echo "$last" | sed -E 's/.* cov: ([0-9]+).*/\1/')
  ft=$(echo "$last" | sed -E 's/.* ft: ([0-9]+).*/\1/')
  corp=$(echo "$last" | sed -E 's/.* corp: ([0-9]+).*/\1/')
  cpu=$(tail -n1 "$work/cpu" | awk '{ print $1 + $2 }')
  handlers=""
  case $target in
    fuzz_rtf_reader | fuzz_rtf_import)
      handlers_reached "$target" "$work/new" >"$work/handlers"
      reached=$(wc -l <"$work/handlers")
      handlers="$reached/$total_handlers"
      missing=$(grep -ho '&RTFReader::command_[A-Za-z_]*' src/rtf/*.cpp | sed 's/.*:://' | sort -u |
        comm -23 - "$work/handlers" | tr '\n' ' ')
      echo "fuzz: $target reached $reached of the RTF reader's $total_handlers handlers${missing:+; not: $missing}"
      ;;
  esac
  rows+=("$(awk -v t="$target" -v r="${runs:-0}" -v c="$cpu" -v cov="${cov:-0}" -v ft="${ft:-0}" -v corp="${corp:-0}" \
    -v h="${handlers:--}" 'BEGIN { printf "%-18s %12d %9.0f %9.1f %7d %8d %7d  %s", t, r, c, (c > 0 ? r / c : 0), cov, ft, corp, h }')")
  rm -rf "$work"
done
{
  echo "Fuzzing ${seconds}s a target on $workers processes, $(date -u '+%Y-%m-%d %H:%M UTC'), load $(cut -d' ' -f1-3 /proc/loadavg)"
  printf '%-18s %12s %9s %9s %7s %8s %7s  %s\n' target runs "CPU s" "runs/CPU" cov ft corpus "RTF handlers"
  printf '%s\n' "${rows[@]}"
} | tee "$report"
exit $status

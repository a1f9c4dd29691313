#!/usr/bin/env bash
# Builds the fuzz targets with clang in build/fuzz and runs each for the given
# number of seconds (default 60), one after the other, from its seeds, the
# inputs kept in fuzz/corpus and what earlier runs found (build/fuzz/corpus).
# Prints each target's executions and coverage; a crash, a hang (10 s on one
# input) or a broken check fails the run, with the input kept in
# build/fuzz/artifacts/<target>/.
#
#   scripts/fuzz.sh [seconds] [target...]
#
# KYV_FUZZ_SEED fixes libFuzzer's random seed (0, the default, draws one), so a
# run such as CI's repeats the same mutations.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
"$root/scripts/setup.sh"

build="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKYV_FUZZ=ON -DKYV_TESTS=OFF -DKYV_BENCH=OFF >/dev/null
mkdir -p "$build/logs"
if ! cmake --build "$build" --parallel "$(nproc)" >"$build/logs/build.log" 2>&1; then
  grep -E 'error|FAILED' -A3 "$build/logs/build.log" | head -n 40 >&2
  echo "The fuzz targets do not build (log: $build/logs/build.log)." >&2
  exit 1
fi

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(game_file work_file bmp wave cp932 paths fighter)
fi

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

failed=()
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  artifacts="$build/artifacts/$t"
  log="$build/logs/$t.log"
  mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
  inputs=("$corpus" "$build/fuzz/seeds/$t")
  if [ -d "$root/fuzz/corpus/$t" ]; then inputs+=("$root/fuzz/corpus/$t"); fi
  # Absolute paths throughout: the paths and fighter targets work in folders of their own.
  status=0
  "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -seed="${KYV_FUZZ_SEED:-0}" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "${inputs[@]}" >"$log" 2>&1 || status=$?
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1 || true)
  if [ "$status" -eq 0 ]; then
    printf '%-10s ok      %10s executions  %s\n' "$t" "${executions:-?}" "${coverage:-no coverage}"
  else
    printf '%-10s FAILED  %10s executions  %s  (exit %d, log %s)\n' "$t" "${executions:-?}" \
      "${coverage:-no coverage}" "$status" "$log"
    grep -E 'fuzz check failed|ERROR:|SUMMARY:|ALARM:|Test unit written' "$log" | head -n 8 | sed 's/^/    /'
    failed+=("$t")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "Fuzz targets that failed: ${failed[*]}" >&2
  exit 1
fi

#!/usr/bin/env bash
# Builds MORVA's libFuzzer targets with clang and runs every one of them for a while, all at
# once (one process each), starting from the committed seeds. Exits non-zero when a target
# finds a crash, a sanitizer report, a broken rule or an input that takes longer than 30
# seconds.
#
#   fuzz/run.sh [SECONDS_PER_TARGET]        default 60
#
# The build goes to build-fuzz/ (or $MORVA_FUZZ_BUILD). The seeds in fuzz/corpus/<target>/
# are only read; inputs found to reach new code go to <build>/corpus/<target>/ and a failing
# input to <build>/artifacts/. docs/fuzzing.md says how to run longer and how to replay.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
build=${MORVA_FUZZ_BUILD:-build-fuzz}
targets=(parse_puzzle_text solve_flow batch_lines command_line lesson_page rating exact_solver
         file_writer)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DMORVA_FUZZ=ON -DMORVA_BUILD_TESTS=OFF -DMORVA_BUILD_BENCH=OFF -DMORVA_BUILD_GUI=OFF >/dev/null
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

mkdir -p "$build/artifacts"
echo "fuzzing ${#targets[@]} targets at once, ${seconds} s each"
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target"
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
    "$build/corpus/$target" "fuzz/corpus/$target" 2>"$build/fuzz_$target.log" &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  log="$build/fuzz_$target.log"
  if wait "${pids[$i]}"; then
    echo "fuzz_$target:"
    grep -E '^(Done|stat::(number_of_executed_units|new_units_added|peak_rss_mb))' "$log" |
      sed 's/^/  /'
  else
    tail -n 60 "$log" >&2
    echo "fuzz_$target failed; the input is in $build/artifacts/, the whole output in $log" >&2
    failed=1
  fi
done
exit "$failed"

#!/usr/bin/env bash
# Whole-command figures for morva-cli rate and generate across --jobs: the wall time of each
# (median of RUNS runs, 3 by default) and the speed-up over one job.
#
#   bench/generate_rate_scaling.sh [PUZZLE_FILE]    # default ../shared/puzzles/diabolical.txt
#
# LIMIT=N rates only the first N puzzles (default 10000); COUNT=N generates N puzzles of
# each level measured (default 300, levels hard and expert); JOBS="1 2 4 8 15" the job
# counts; MORVA_CLI=PATH times a given build.
set -euo pipefail
cd "$(dirname "$0")/.."

cli=${MORVA_CLI:-build/src/cli/morva-cli}
set_file=${1:-../shared/puzzles/diabolical.txt}
runs=${RUNS:-3}
limit=${LIMIT:-10000}
count=${COUNT:-300}
jobs_list=${JOBS:-"1 2 4 8 $(nproc)"}

[[ -x "$cli" ]] || { echo "generate_rate_scaling.sh: no $cli; build first" >&2; exit 1; }
[[ -r "$set_file" ]] || { echo "generate_rate_scaling.sh: cannot read $set_file" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
head -n "$limit" "$set_file" >"$work/puzzles.txt"

# The median wall time in seconds of RUNS runs of a command.
median_seconds() {
  local times=()
  for ((r = 0; r < runs; r++)); do
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s.%N)
    times+=("$(echo "$end - $start" | bc -l)")
  done
  printf '%s\n' "${times[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p"
}

report() {
  local name=$1
  shift
  local base=""
  printf '%-40s %6s %10s %9s %11s\n' "$name" jobs seconds speed-up efficiency
  for j in $jobs_list; do
    local t
    t=$(median_seconds "$@" --jobs "$j")
    [[ -z "$base" ]] && base=$t
    printf '%-40s %6d %10.3f %9.2f %10.0f%%\n' "" "$j" "$t" "$(echo "$base / $t" | bc -l)" \
      "$(echo "100 * $base / ($t * $j)" | bc -l)"
  done
}

report "rate $(basename "$set_file") (first $limit)" "$cli" rate "$work/puzzles.txt"
for level in hard expert; do
  report "generate --level $level --count $count" "$cli" generate --level "$level" \
    --count "$count" --seed 1
done

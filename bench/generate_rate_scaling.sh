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

# The median over RUNS runs of a command's wall time and of its CPU time (user + system),
# in seconds, as "WALL CPU".
median_times() {
  local walls=() cpus=()
  for ((r = 0; r < runs; r++)); do
    local line
    line=$(/usr/bin/time -f '%e %U %S' "$@" 2>&1 >/dev/null | tail -n 1)
    read -r wall user system <<<"$line"
    walls+=("$wall")
    cpus+=("$(echo "$user + $system" | bc -l)")
  done
  local middle=$(((runs + 1) / 2))
  echo "$(printf '%s\n' "${walls[@]}" | sort -g | sed -n "${middle}p")" \
    "$(printf '%s\n' "${cpus[@]}" | sort -g | sed -n "${middle}p")"
}

# Speed-up T(1) / T(N) and efficiency T(1) / (N x T(N)) in wall time; the CPU time ratio
# CPU(1) / CPU(N) shows what the threads cost beyond the work itself, whatever else the
# machine is doing.
report() {
  local name=$1
  shift
  local base="" base_cpu=""
  printf '%-40s %5s %9s %9s %10s %9s %9s\n' "$name" jobs seconds speed-up efficiency \
    cpu-s cpu-ratio
  for j in $jobs_list; do
    local wall cpu
    read -r wall cpu <<<"$(median_times "$@" --jobs "$j")"
    [[ -z "$base" ]] && base=$wall && base_cpu=$cpu
    printf '%-40s %5d %9.3f %9.2f %9.0f%% %9.3f %8.0f%%\n' "" "$j" "$wall" \
      "$(echo "$base / $wall" | bc -l)" "$(echo "100 * $base / ($wall * $j)" | bc -l)" "$cpu" \
      "$(echo "100 * $base_cpu / $cpu" | bc -l)"
  done
}

report "rate $(basename "$set_file") (first $limit)" "$cli" rate "$work/puzzles.txt"
for level in hard expert; do
  report "generate --level $level --count $count" "$cli" generate --level "$level" \
    --count "$count" --seed 1
done

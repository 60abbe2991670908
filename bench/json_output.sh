#!/usr/bin/env bash
# Times the JSON output of two morva-cli builds side by side: solve --json, step --json and
# step --until-answer --json over every top95 puzzle (one run of the program a puzzle), and
# batch --json --jobs 1 over top95 and over the first 1,000 diabolical puzzles. Each round
# runs A then B with hyperfine; ROUNDS rounds alternate them (A B A B ...), and the ratio
# A/B of each round's means is printed, with the median of the rounds. A benchmark, never
# part of the test run.
#
#   bench/json_output.sh OLD_CLI NEW_CLI [PUZZLE_DIR]
#
# Environment: ROUNDS=N (default 3), RUNS=N hyperfine runs per command a round (default 5).
set -euo pipefail
old="$1"
new="$2"
dir="${3:-$(cd "$(dirname "$0")/.." && pwd)/../shared/puzzles}"
rounds="${ROUNDS:-3}"
runs="${RUNS:-5}"
command -v hyperfine >/dev/null || { echo "bench: hyperfine is missing (run scripts/setup)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/top95"
n=0
while IFS= read -r line; do
  n=$((n + 1))
  printf '%s' "$line" >"$work/top95/$(printf '%03d' "$n").sudoku"
done <"$dir/top95.txt"
head -n 1000 "$dir/diabolical.txt" >"$work/diabolical1000.txt"

# Each case: a name and the command with CLI standing for the program.
cases=(
  "solve --json, top95|for f in $work/top95/*.sudoku; do CLI solve --json \$f; done"
  "step --json, top95|for f in $work/top95/*.sudoku; do CLI step --json \$f; done"
  "step --until-answer --json, top95|for f in $work/top95/*.sudoku; do CLI step --until-answer --json \$f; done"
  "batch --json --jobs 1, top95|CLI batch --json --jobs 1 $dir/top95.txt"
  "batch --json --jobs 1, 1000 diabolical|CLI batch --json --jobs 1 $work/diabolical1000.txt"
)

for entry in "${cases[@]}"; do
  name="${entry%%|*}"
  template="${entry#*|}"
  a="${template//CLI/$old}"
  b="${template//CLI/$new}"
  ratios=()
  for ((r = 1; r <= rounds; r++)); do
    # -i: a puzzle left unsolved ends the loop with status 1, which is not a failure here.
    hyperfine -i --style none --runs "$runs" --warmup 1 --export-json "$work/round.json" \
      "bash -c '$a >/dev/null 2>&1'" "bash -c '$b >/dev/null 2>&1'" >/dev/null 2>&1
    ratios+=("$(python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"]; print("%.3f %.3f %.2f %.2f" % (r[0]["mean"], r[1]["mean"], r[0]["mean"]/r[1]["mean"], r[0]["user"]/r[1]["user"]))' "$work/round.json")")
  done
  printf '%s\n' "${ratios[@]}" | sort -k3 -n | awk -v name="$name" -v rounds="$rounds" '
    { line[NR] = $0 }
    END {
      split(line[int((NR + 1) / 2)], m, " ")
      printf "%-40s old %.3f s  new %.3f s  speed-up %.2fx (user time %.2fx; median of %d rounds)\n", name, m[1], m[2], m[3], m[4], rounds
    }'
  printf '  rounds (old s, new s, ratio, user-time ratio): %s\n' "$(printf '%s; ' "${ratios[@]}")"
done

#!/usr/bin/env bash
# Compares every output byte of two morva-cli builds: solve --json, step --json,
# step --until-answer --json, solve --history, text step and text solve on top95 and on a
# spread of diabolical puzzles (including the one with the longest log), and batch (text and
# JSON) over every shared set. Any difference is reported and makes the run fail.
# Batch lines may start with the puzzle's line number and batch JSON objects may end with a
# "line" key (builds since both were added): those are checked against the input and taken
# off before the comparison, so an older build compares with a newer one.
#
#   bench/compare_outputs.sh OLD_CLI NEW_CLI [PUZZLE_DIR]
#
# Environment: EVERY=N takes every Nth diabolical puzzle (default 130, about 305 puzzles),
# PARALLEL=N runs that many puzzles at once (default 4), TECHNIQUES=advanced (or basic) runs
# every command, batch included, with --techniques TECHNIQUES (both builds must know it).
set -euo pipefail
[[ $# -ge 2 ]] || { echo "usage: bench/compare_outputs.sh OLD_CLI NEW_CLI [PUZZLE_DIR]" >&2; exit 2; }
# Absolute paths: the puzzles are run from another folder.
old=$(realpath -e "$1")
new=$(realpath -e "$2")
dir="${3:-$(cd "$(dirname "$0")/.." && pwd)/../shared/puzzles}"
every="${EVERY:-130}"
parallel="${PARALLEL:-4}"
techniques=()
[[ -n "${TECHNIQUES:-}" ]] && techniques=(--techniques "$TECHNIQUES")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One .sudoku file a puzzle: top95, hardest, every Nth diabolical puzzle and line 14051, the
# heaviest.
mkdir -p "$work/puzzles"
n=0
{
  cat "$dir/top95.txt" "$dir/hardest.txt"
  awk -v every="$every" 'NR % every == 1 || NR == 14051' "$dir/diabolical.txt"
} | while IFS= read -r line; do
  n=$((n + 1))
  printf '%s' "${line:0:81}" >"$work/puzzles/$(printf '%04d' "$n").sudoku"
done
echo "compare: $(ls "$work/puzzles" | wc -l) puzzle files${TECHNIQUES:+, --techniques $TECHNIQUES}" >&2

check_one() {
  local old="$1" new="$2" file="$3" out="$4"
  shift 4
  # What is left: the --techniques option, if any.
  local name
  name=$(basename "$file" .sudoku)
  local -a commands=(
    "solve --json"
    "step --json"
    "step --until-answer --json"
    "solve --history 1,1 --history 5,5 --history 9,9"
    "step"
    "solve"
  )
  local k=0
  for c in "${commands[@]}"; do
    k=$((k + 1))
    # shellcheck disable=SC2086
    "$old" $c "$@" "$file" >"$out/$name.$k.old" 2>&1 || true
    # shellcheck disable=SC2086
    "$new" $c "$@" "$file" >"$out/$name.$k.new" 2>&1 || true
    if ! cmp -s "$out/$name.$k.old" "$out/$name.$k.new"; then
      echo "DIFFERENT: $c $file"
    fi
    rm -f "$out/$name.$k.old" "$out/$name.$k.new"
  done
}
export -f check_one

mkdir -p "$work/out"
ls "$work/puzzles"/*.sudoku |
  xargs -P "$parallel" -I{} bash -c 'check_one "$@"' check_one "$old" "$new" {} "$work/out" \
    ${techniques[@]+"${techniques[@]}"} \
    >"$work/differences.txt"

# Batch over every shared set: standard output only (the summary line holds a time).
for set in "$dir"/*.txt; do
  for mode in "" "--json"; do
    # shellcheck disable=SC2086
    "$old" batch --jobs 4 $mode ${techniques[@]+"${techniques[@]}"} "$set" \
      >"$work/batch.old" 2>/dev/null || true
    # shellcheck disable=SC2086
    "$new" batch --jobs 4 $mode ${techniques[@]+"${techniques[@]}"} "$set" \
      >"$work/batch.new" 2>/dev/null || true
    for build in old new; do
      if ! awk -v json="$mode" '
          json == "" && NF >= 3 && length($2) == 81 && $1 != NR { exit 1 }
          json != "" && /,"line":[0-9]+}$/ && $0 !~ (",\"line\":" NR "}$") { exit 1 }
        ' "$work/batch.$build"; then
        echo "WRONG LINE NUMBERS: $build batch $mode $set" >>"$work/differences.txt"
      fi
      sed -E -e 's/^[0-9]+ ([0-9.]{81} )/\1/' -e 's/,"line":[0-9]+}$/}/' "$work/batch.$build" \
        >"$work/batch.$build.bare"
    done
    cmp -s "$work/batch.old.bare" "$work/batch.new.bare" ||
      echo "DIFFERENT: batch $mode $set" >>"$work/differences.txt"
  done
done

if [[ -s "$work/differences.txt" ]]; then
  cat "$work/differences.txt"
  echo "compare: $(wc -l <"$work/differences.txt") outputs differ" >&2
  exit 1
fi
echo "compare: every output identical" >&2

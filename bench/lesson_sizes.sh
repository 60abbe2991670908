#!/usr/bin/env bash
# Writes the lesson of every puzzle of a set with morva-cli and reports each page's size and
# the time to write it: the slowest, the largest, the median, and the puzzle with the most
# steps. Usage: bench/lesson_sizes.sh [MORVA-CLI] [PUZZLES.txt] [MODE ARGS...]
set -euo pipefail
cli=${1:-build/src/cli/morva-cli}
set_file=${2:-../shared/puzzles/top95.txt}
shift $(( $# > 2 ? 2 : $# ))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

n=0
while IFS= read -r line; do
  [[ -z $line ]] && continue
  n=$((n + 1))
  printf '%s\n' "$line" > "$work/p$n.sudoku"
  start=$(date +%s%N)
  "$cli" lesson "$work/p$n.sudoku" -o "$work/p$n.html" "$@" || [[ $? -eq 1 ]]
  end=$(date +%s%N)
  steps=$(grep -c 'class="step"' "$work/p$n.html")
  printf '%d %d %d %d\n' "$n" "$(stat -c %s "$work/p$n.html")" $(( (end - start) / 1000 )) \
    $((steps - 1))
done < "$set_file" > "$work/figures"

echo "puzzles: $n  (columns: puzzle, bytes, microseconds, steps after the first pass)"
echo "most steps: $(sort -k4,4n -k2,2n "$work/figures" | tail -1)"
echo "largest:    $(sort -k2,2n "$work/figures" | tail -1)"
echo "slowest:    $(sort -k3,3n "$work/figures" | tail -1)"
echo "median size: $(sort -k2,2n "$work/figures" | awk '{a[NR]=$2} END {print a[int((NR+1)/2)]}') bytes"
echo "median time: $(sort -k3,3n "$work/figures" | awk '{a[NR]=$3} END {print a[int((NR+1)/2)]}') us"
awk '$2 >= 2*1024*1024 || $3 >= 1000000 {print "OVER A LIMIT: " $0; bad=1} END {exit bad}' \
  "$work/figures" && echo "every lesson under 2 MB and under 1 s"

#!/usr/bin/env bash
# Compares every output byte of two morva-cli builds over the shared puzzle sets: solve
# (text, --history, --json), step (text, --json, --until-answer --json) one puzzle at a time,
# and batch (text and --json) over whole sets. Batch lines of the newer build start with the
# input line number and its JSON objects end with a "line" key; both are taken off before
# the comparison, and every line number is checked against its place in the input.
#
#   bench/compare_outputs.sh OLD_CLI NEW_CLI [PUZZLES_DIR]
#
# Environment: DIABOLICAL=N puzzles of diabolical.txt one at a time (default 350: the first
# 250 and the 100 with the longest logs among the first 4000).
set -euo pipefail
old="$1"
new="$2"
dir="${3:-$(cd "$(dirname "$0")/../.." && pwd)/shared/puzzles}"
count="${DIABOLICAL:-350}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "DIFFERENT: $*" >&2
  failures=$((failures + 1))
}

# The puzzles run one at a time.
cat "$dir/top95.txt" "$dir/hardest.txt" >"$work/single.txt"
head -n 250 "$dir/diabolical.txt" >>"$work/single.txt"
head -n 4000 "$dir/diabolical.txt" >"$work/first.txt"
"$old" batch --json "$work/first.txt" 2>/dev/null >"$work/first.json" || true
awk '{ print length($0) "\t" NR }' "$work/first.json" | sort -rn >"$work/sizes.txt"
sed -n "1,$((count - 250))p" "$work/sizes.txt" | cut -f2 | sort -n >"$work/heavy.txt"
awk 'NR == FNR { want[$1] = 1; next } FNR in want' "$work/heavy.txt" "$work/first.txt" \
  >>"$work/single.txt"

n=0
while IFS= read -r puzzle; do
  n=$((n + 1))
  printf '%s' "$puzzle" >"$work/p.sudoku"
  for args in "solve" "solve --history 1,1 --history 9,9" "solve --json" "step" "step --json" \
    "step --until-answer --json"; do
    # shellcheck disable=SC2086
    "$old" $args "$work/p.sudoku" >"$work/old" 2>&1 && a=0 || a=$?
    # shellcheck disable=SC2086
    "$new" $args "$work/p.sudoku" >"$work/new" 2>&1 && b=0 || b=$?
    cmp -s "$work/old" "$work/new" || fail "$args on $puzzle"
    [[ $a == "$b" ]] || fail "status of $args on $puzzle: $a against $b"
  done
done <"$work/single.txt"
echo "one at a time: $n puzzles, 6 commands each"

for set in "$dir"/*.txt; do
  "$old" batch "$set" >"$work/old" 2>/dev/null || true
  "$new" batch --quiet "$set" >"$work/new" || true
  awk '{ if ($1 != NR) exit 1 }' "$work/new" || fail "line numbers of batch $set"
  cut -d' ' -f2- "$work/new" | cmp -s "$work/old" - || fail "batch $set"
  "$old" batch --json "$set" >"$work/old" 2>/dev/null || true
  "$new" batch --json --quiet "$set" >"$work/new" || true
  sed -E 's/,"line":[0-9]+\}$/}/' "$work/new" | cmp -s "$work/old" - || fail "batch --json $set"
  echo "batch and batch --json: $(wc -l <"$set") puzzles of $(basename "$set")"
done

if ((failures > 0)); then
  echo "$failures differences" >&2
  exit 1
fi
echo "every byte the same"

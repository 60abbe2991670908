#!/usr/bin/env bash
# Times `morva-cli batch` against `qqwing --solve --one-line --instructions` on the same
# puzzles, then measures how batch scales over all cores and how its peak memory grows with
# the number of puzzles. A benchmark, never part of the test run.
#
#   bench/cli_vs_qqwing.sh [PUZZLE_FILE]
#
# PUZZLE_FILE: one 81-character puzzle a line (default ../shared/puzzles/diabolical.txt next
# to the repository). Environment:
#   RUNS=N            timed runs of each command (default 3); the median is reported
#   LIMIT=N           use only the first N puzzles of the file
#   MORVA_BUILD_DIR   build folder to configure and build (default build)
#   MORVA_CLI=PATH    time this morva-cli instead of building one
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
source_file="${1:-$repo/../shared/puzzles/diabolical.txt}"
runs="${RUNS:-3}"
cores=$(nproc)

for tool in hyperfine qqwing /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "bench: $tool is missing (run scripts/setup)" >&2; exit 1; }
done
[[ -r "$source_file" ]] || { echo "bench: cannot read '$source_file'" >&2; exit 1; }

if [[ -n "${MORVA_CLI:-}" ]]; then
  cli="$MORVA_CLI"
else
  build="${MORVA_BUILD_DIR:-$repo/build}"
  cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --target morva-cli >/dev/null
  cli="$build/src/cli/morva-cli"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Both programs get the identical puzzles: 81 characters a line, no comments, no blank
# lines, no CR (qqwing reads '.' for an empty square, as the puzzle sets write it).
puzzles="$work/puzzles.txt"
tr -d '\r' <"$source_file" | grep -v -e '^#' -e '^$' | cut -c1-81 >"$puzzles"
if [[ -n "${LIMIT:-}" ]]; then
  head -n "$LIMIT" "$puzzles" >"$work/limited.txt"
  mv "$work/limited.txt" "$puzzles"
fi
count=$(wc -l <"$puzzles")

# The median of each command, in seconds, from hyperfine's CSV (command,mean,stddev,median,...).
csv="$work/times.csv"
hyperfine --style basic --ignore-failure --runs "$runs" --export-csv "$csv" \
  -n "morva-cli batch --jobs 1" "'$cli' batch --jobs 1 '$puzzles' >/dev/null 2>&1" \
  -n "qqwing --solve --one-line --instructions" \
  "qqwing --solve --one-line --instructions <'$puzzles' >/dev/null" \
  -n "morva-cli batch --jobs $cores" "'$cli' batch --jobs $cores '$puzzles' >/dev/null 2>&1" \
  >&2
median() { awk -F, -v row="$1" 'NR == row + 1 { print $4 }' "$csv"; }
cpu() { awk -F, -v row="$1" 'NR == row + 1 { print $5 + $6 }' "$csv"; }  # mean user + system
morva1=$(median 1)
qq=$(median 2)
morvaN=$(median 3)
cpu1=$(cpu 1)
cpuN=$(cpu 3)

# Peak memory of a 1,000-puzzle and a 40,000-puzzle batch, on one thread and over all cores
# (the file repeats itself where it has fewer puzzles).
sized() {
  local n=$1 out=$2
  : >"$out"
  while [[ $(wc -l <"$out") -lt $n ]]; do cat "$puzzles" >>"$out"; done
  head -n "$n" "$out" >"$out.tmp" && mv "$out.tmp" "$out"
}
peak_kb() {
  /usr/bin/time -f '%M' -o "$work/rss" "$cli" batch --jobs "$1" "$2" >/dev/null 2>&1 || true
  tail -n 1 "$work/rss"
}
sized 1000 "$work/p1000.txt"
sized 40000 "$work/p40000.txt"
rss1000=$(peak_kb 1 "$work/p1000.txt")
rss40000=$(peak_kb 1 "$work/p40000.txt")
rssN1000=$(peak_kb "$cores" "$work/p1000.txt")
rssN40000=$(peak_kb "$cores" "$work/p40000.txt")

awk -v n="$count" -v runs="$runs" -v cores="$cores" -v m1="$morva1" -v qq="$qq" -v mn="$morvaN" \
  -v c1="$cpu1" -v cn="$cpuN" -v r1="$rss1000" -v r40="$rss40000" -v rn1="$rssN1000" \
  -v rn40="$rssN40000" -v file="$source_file" -v load="$(cut -d' ' -f1-3 /proc/loadavg)" 'BEGIN {
  printf "puzzles: %d from %s; %d runs each; %d cores; load average %s\n", n, file, runs, cores, load
  printf "morva-cli batch --jobs 1                  median %8.3f s  %8.1f puzzles/s\n", m1, n / m1
  printf "qqwing --solve --one-line --instructions  median %8.3f s  %8.1f puzzles/s\n", qq, n / qq
  printf "ratio morva-cli --jobs 1 / qqwing         %8.2f  (target: at most 1)\n", m1 / qq
  printf "morva-cli batch --jobs %-3d                median %8.3f s  %8.1f puzzles/s\n", cores, mn, n / mn
  printf "scaling efficiency over %d cores          %7.1f%%  (target: at least 80%%)\n", cores, 100 * m1 / (cores * mn)
  printf "  CPU time, --jobs 1 / --jobs %d           %7.1f%%  (100%% when threads cost nothing extra)\n", cores, 100 * c1 / cn
  printf "peak memory --jobs 1,  1,000 puzzles      %8d KB\n", r1
  printf "peak memory --jobs 1, 40,000 puzzles      %8d KB  (%+.1f%%; target: within 10%%)\n", r40, 100 * (r40 - r1) / r1
  printf "peak memory --jobs %d,  1,000 puzzles     %8d KB\n", cores, rn1
  printf "peak memory --jobs %d, 40,000 puzzles     %8d KB  (%+.1f%%)\n", cores, rn40, 100 * (rn40 - rn1) / rn1
}'

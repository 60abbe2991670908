#!/usr/bin/env bash
# How `morva-cli batch` scales with --jobs: wall and CPU time of one batch over a puzzle
# file at 1, 2, 4, 8, 12 and all cores, the speed-up over --jobs 1 and its share of linear,
# with the load average before each run (the figures mean something only on a quiet
# machine). Each count runs ROUNDS times (default 3) and the fastest wall time is shown.
# Checks that every --jobs gives the output of --jobs 1. Then the peak memory (maximum
# resident set) of the first 1,000 puzzles and of the whole file, on one thread and on all
# cores: the median of MEMORY_ROUNDS runs (default 9). A benchmark, never part of the test
# run.
#
#   bench/jobs_scaling.sh [CLI] [PUZZLE_FILE]
#
# Environment: ROUNDS=N, JOBS="1 2 4 ..." (the counts to run; 1 must be first),
# MEMORY_ROUNDS=N (0: no memory table).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cli="${1:-$root/build/src/cli/morva-cli}"
puzzles="${2:-$root/../shared/puzzles/diabolical.txt}"
rounds="${ROUNDS:-3}"
cores=$(nproc)
counts="${JOBS:-$(printf '%s\n' 1 2 4 8 12 "$cores" | awk -v n="$cores" '$1 <= n' | sort -un | tr '\n' ' ')}"
[ -r "$puzzles" ] || { echo "bench: no puzzle file $puzzles" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '%s, %s puzzles, %s cores\n' "$(basename "$puzzles")" "$(grep -cv '^\(#\|$\)' "$puzzles")" "$cores"
printf '%5s %8s %8s %8s %9s %8s %s\n' jobs wall_s user_s sys_s speed-up linear load
base=""
for jobs in $counts; do
  best=""
  for ((r = 1; r <= rounds; r++)); do
    load=$(cut -d' ' -f1 /proc/loadavg)
    /usr/bin/time -f '%e %U %S' -o "$work/time" "$cli" batch --quiet --jobs "$jobs" "$puzzles" \
      >"$work/out-$jobs.txt" || true
    read -r wall user sys < <(tail -n 1 "$work/time")
    if [ -z "$best" ] || awk -v a="$wall" -v b="${best%% *}" 'BEGIN { exit !(a < b) }'; then
      best="$wall $user $sys $load"
    fi
  done
  read -r wall user sys load <<<"$best"
  [ -n "$base" ] || base="$wall"
  cmp -s "$work/out-1.txt" "$work/out-$jobs.txt" ||
    { echo "bench: --jobs $jobs output differs from --jobs 1" >&2; exit 1; }
  awk -v j="$jobs" -v w="$wall" -v u="$user" -v s="$sys" -v b="$base" -v l="$load" 'BEGIN {
    printf "%5d %8.2f %8.2f %8.2f %8.2fx %7.0f%% %s\n", j, w, u, s, b / w, 100 * b / w / j, l }'
done

memory_rounds="${MEMORY_ROUNDS:-9}"
[ "$memory_rounds" -gt 0 ] || exit 0
head -n 1000 "$puzzles" >"$work/first1000.txt"
median_rss() {
  for ((r = 1; r <= memory_rounds; r++)); do
    /usr/bin/time -f '%M' -o "$work/time" "$cli" batch --quiet --jobs "$1" "$2" >/dev/null || true
    tail -n 1 "$work/time"
  done | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
printf '\npeak memory (KB, median of %s runs)\n%5s %10s %10s %8s %s\n' "$memory_rounds" jobs 1000 all growth load
for jobs in 1 "$cores"; do
  load=$(cut -d' ' -f1 /proc/loadavg)
  small=$(median_rss "$jobs" "$work/first1000.txt")
  large=$(median_rss "$jobs" "$puzzles")
  awk -v j="$jobs" -v s="$small" -v l="$large" -v load="$load" 'BEGIN {
    printf "%5d %10d %10d %+7.1f%% %s\n", j, s, l, 100 * (l - s) / s, load }'
done

#!/usr/bin/env bash
# Runs every command line of a list (bench/command_lines.txt unless given) with two
# morva-cli builds and compares what each gives: standard output, standard error, the exit
# status and the files it leaves in its folder, byte for byte. The seconds and the rate in
# batch and rate summaries are masked. Any difference is shown and makes the run fail.
#
#   bench/compare_command_lines.sh OLD_CLI NEW_CLI [LIST]
set -euo pipefail
[[ $# -ge 2 ]] || {
  echo "usage: bench/compare_command_lines.sh OLD_CLI NEW_CLI [LIST]" >&2
  exit 2
}
root=$(cd "$(dirname "$0")/.." && pwd)
old=$(realpath -e "$1")
new=$(realpath -e "$2")
list=$(realpath -e "${3:-$root/bench/command_lines.txt}")
export FIX="$root/tests/fixtures/cli" SAMPLES="$root/samples"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs one line with CLI=$2 in the empty folder $3 and keeps what it gave in $3.result.
run_one() {
  local line="$1" cli="$2" folder="$3"
  mkdir -p "$folder"
  local status=0
  (cd "$folder" && CLI="$cli" bash -c "$line" >../"$(basename "$folder")".out \
    2>../"$(basename "$folder")".err </dev/null) || status=$?
  {
    echo "status $status"
    echo "--- stdout"
    cat "$folder.out"
    echo "--- stderr"
    sed -E 's/, [0-9]+\.[0-9]{3} seconds(, [0-9.]+ puzzles per second)?/, S seconds/' "$folder.err"
    for file in "$folder"/* "$folder"/.[!.]*; do
      [[ -e $file ]] || continue
      echo "--- file ${file#"$folder"/}"
      cat "$file"
    done
  } >"$folder.result"
}

lines=0
different=0
while IFS= read -r line; do
  [[ -z $line || $line == \#* ]] && continue
  lines=$((lines + 1))
  run_one "$line" "$old" "$work/old$lines"
  run_one "$line" "$new" "$work/new$lines"
  if ! cmp -s "$work/old$lines.result" "$work/new$lines.result"; then
    different=$((different + 1))
    echo "DIFFERENT: $line"
    diff "$work/old$lines.result" "$work/new$lines.result" | head -n 20 || true
  fi
done <"$list"
echo "compare_command_lines: $lines command lines, $different different"
[[ $different -eq 0 ]]

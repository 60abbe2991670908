#!/usr/bin/env bash
# morva-window-screenshot's command line: --help is a usage on standard output with status 0,
# a refused line a message and the usage on standard error with status 2, and neither
# writes a picture.
#   window_screenshot_checks.sh MORVA_WINDOW_SCREENSHOT
set -uo pipefail
tool=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# check STATUS STDOUT-START STDERR ARGS...: the status, how standard output starts (empty for
# none at all) and the whole standard error.
check() {
  local status=$1 out=$2 err=$3
  shift 3
  local got_status=0
  env -u DISPLAY QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch" "$tool" "$@" \
    >out.txt 2>err.txt </dev/null || got_status=$?
  [[ $got_status == "$status" ]] || fail "$*: status $got_status, not $status"
  if [[ -z $out ]]; then
    [[ ! -s out.txt ]] || fail "$*: standard output is '$(<out.txt)'"
  else
    [[ $(<out.txt) == "$out"* ]] || fail "$*: standard output is '$(<out.txt)'"
  fi
  [[ $(<err.txt) == "$err" ]] || fail "$*: standard error is '$(<err.txt)'"
  rm -f out.txt err.txt
  [[ -z $(ls -A) ]] || fail "$*: left $(ls -A)"
  rm -rf ./* ./.[!.]*
}

usage="Usage: morva-window-screenshot OUT.png [PUZZLE.sudoku] [--scale N]"
check 0 "$usage"$'\n' "" --help
check 0 "$usage"$'\n' "" -h
check 2 "" "morva-window-screenshot: unknown option '--bogus'"$'\n'"$usage" --bogus out.png
check 2 "" "morva-window-screenshot: unknown option '-x'"$'\n'"$usage" out.png -x
check 2 "" "morva-window-screenshot: missing OUT.png"$'\n'"$usage"
check 2 "" "morva-window-screenshot: --scale: 'abc' is not a positive number"$'\n'"$usage" \
  --scale abc out.png
check 2 "" "morva-window-screenshot: --scale: missing N"$'\n'"$usage" out.png --scale
check 2 "" "morva-window-screenshot: unexpected argument 'c'"$'\n'"$usage" a.png b.sudoku c
check 1 "" "morva-window-screenshot: no puzzle file absent.sudoku" out.png absent.sudoku
exit $((failures > 0))

#!/usr/bin/env bash
# morva outside the window: help and version without a display, a usage error, no display
# reachable, and a puzzle file that cannot be read.
#   morva_start_checks.sh MORVA VERSION
set -uo pipefail
morva=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# A display number that no X server holds.
free_display() {
  local n
  for ((n = 31000; n < 31100; n++)); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || { echo ":$n"; return; }
  done
}
unreachable=$(free_display)

# run NAME ENVIRONMENT... -- ARGS...: runs morva and keeps its status, stdout and stderr.
run() {
  local name=$1
  shift
  local environment=()
  while [[ $1 != -- ]]; do environment+=("$1"); shift; done
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$scratch" \
    "${environment[@]}" "$morva" "$@" >"$scratch/$name.out" 2>"$scratch/$name.err" </dev/null
  echo $? >"$scratch/$name.status"
}
check() {  # check NAME STATUS STDOUT-PATTERN STDERR-PATTERN STDERR-LINES
  local name=$1 status=$2 out=$3 err=$4 lines=$5
  local got_status got_out got_err
  got_status=$(<"$scratch/$name.status")
  got_out=$(<"$scratch/$name.out")
  got_err=$(<"$scratch/$name.err")
  [[ $got_status == "$status" ]] || fail "$name: status $got_status, not $status"
  # shellcheck disable=SC2053
  [[ $got_out == $out ]] || fail "$name: standard output is '$got_out'"
  # shellcheck disable=SC2053
  [[ $got_err == $err ]] || fail "$name: standard error is '$got_err'"
  [[ $(wc -l <"$scratch/$name.err") == "$lines" ]] || fail "$name: not $lines lines on stderr"
}

# Without any display: what needs none answers, the window says in one line that it cannot
# open, and does not abort.
run help -- --help
check help 0 "Usage: morva \[OPTION\]... \[FILE\]*--version*" "" 0
run help-short -- -h
check help-short 0 "Usage: morva *" "" 0
run version -- --version
check version 0 "morva $version
Copyright (C) * The MORVA developers
License GPLv3+: GNU GPL version 3 or later*" "" 0
run version-with-file -- puzzle.sudoku --version
check version-with-file 0 "morva $version
*License GPLv3+*" "" 0
run no-display --
check no-display 1 "" \
  "morva: cannot open the window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set);*" 1
run unreachable-display "DISPLAY=$unreachable" --
check unreachable-display 1 "" \
  "morva: cannot open the window: the display '$unreachable' cannot be reached;*" 1
run no-platform QT_QPA_PLATFORM=nonesuch --
check no-platform 1 "" \
  "morva: cannot open the window: the window system 'nonesuch' could not be started;*" 1

# Usage errors, once a window system has started.
run unknown-option QT_QPA_PLATFORM=offscreen -- --bogus
check unknown-option 2 "" "morva: unknown option '--bogus'"$'\n'"Try 'morva --help'." 2
run two-files QT_QPA_PLATFORM=offscreen -- a.sudoku b.sudoku
check two-files 2 "" "morva: one puzzle file at a time, not 2"$'\n'"Try 'morva --help'." 2

# A puzzle file: an unreadable one is reported on stderr and the window opens all the same
# (it is still running when stopped); a readable one opens without a word.
start_window() {  # start_window NAME FILE: runs the window off screen until the check stops it
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch" \
    "$morva" "$2" >"$scratch/$1.out" 2>"$scratch/$1.err" </dev/null &
  echo $! >"$scratch/$1.pid"
}
mkdir "$scratch/folder.sudoku"
cp "$(dirname "$0")/../../samples/sample.sudoku" "$scratch/readable.sudoku"
start_window missing "$scratch/missing.sudoku"
start_window folder "$scratch/folder.sudoku"
start_window readable "$scratch/readable.sudoku"
# A name that is not UTF-8 names its file all the same, byte for byte.
not_utf8=$'\xe9t\xe9.sudoku'
cp "$scratch/readable.sudoku" "$scratch/$not_utf8"
start_window not-utf8 "$scratch/$not_utf8"
# Wait for the two reports (a guard, not a timing: they come before the window shows).
for ((i = 0; i < 600; i++)); do
  grep -q "cannot read" "$scratch/missing.err" "$scratch/folder.err" 2>/dev/null &&
    [[ -n $(grep -l "cannot read" "$scratch/missing.err" "$scratch/folder.err" | sed -n 2p) ]] &&
    break
  sleep 0.1
done
sleep 2  # the windows keep running
for name in missing folder readable not-utf8; do
  pid=$(<"$scratch/$name.pid")
  kill -0 "$pid" 2>/dev/null || fail "$name: the window did not stay open"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
done
grep -qx "morva: cannot read '$scratch/missing.sudoku': No such file or directory; the window opens with an empty puzzle" \
  "$scratch/missing.err" || fail "missing: stderr is '$(<"$scratch/missing.err")'"
grep -qx "morva: cannot read '$scratch/folder.sudoku': Is a directory; the window opens with an empty puzzle" \
  "$scratch/folder.err" || fail "folder: stderr is '$(<"$scratch/folder.err")'"
grep -q "cannot read" "$scratch/readable.err" && fail "readable: stderr is '$(<"$scratch/readable.err")'"
grep -q "cannot read" "$scratch/not-utf8.err" && fail "not-utf8: stderr is '$(<"$scratch/not-utf8.err")'"

[[ $failures -eq 0 ]]

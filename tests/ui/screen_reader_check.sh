#!/usr/bin/env bash
# The window read over AT-SPI (screen_reader_check.py) on a session bus of its own, as a
# desktop session gives Orca one:
#
#   screen_reader_check.sh MORVA MORVA_CLI PUZZLE
#
# Needs an X server (DISPLAY): skipped (status 77) without one, failed instead where the
# run asked for a real screen (MORVA_REAL_SCREEN=required, as scripts/test does).
set -euo pipefail
here=$(dirname "$0")
if [[ -z "${DISPLAY:-}" ]]; then
  if [[ "${MORVA_REAL_SCREEN:-}" == required ]]; then
    echo "screen_reader_check: no X server (DISPLAY)" >&2
    exit 1
  fi
  echo "screen_reader_check: needs an X server (DISPLAY); scripts/test starts one" >&2
  exit 77
fi
# The bus daemon's own note that it may not raise its file limit says nothing about MORVA.
exec dbus-run-session -- /usr/bin/python3 "$here/screen_reader_check.py" "$@" \
  2> >(grep -v 'Failed to set fd limit' >&2)

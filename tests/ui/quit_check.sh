#!/usr/bin/env bash
# Ctrl+Q ends the process, not only the window: starts `morva PUZZLE`, presses Ctrl+Q on it
# with the real keyboard once it is active, and waits for the process itself (this script is
# its parent, so its exit is collected at once). Prints how long it took; fails only when the
# process is still there after 10 s, a hang, or ends with a status other than 0.
#
#   quit_check.sh MORVA PUZZLE
#
# A process seen to "stay" for a second or two after its window closed, by a tool that is not
# its parent, is a zombie waiting for its parent to collect it, not MORVA at work.
set -euo pipefail
morva=$1 puzzle=$2
if [[ -z "${DISPLAY:-}" ]]; then
  [[ "${MORVA_REAL_SCREEN:-}" == required ]] && { echo "quit_check: no X server" >&2; exit 1; }
  echo "quit_check: needs an X server (DISPLAY); scripts/test starts one" >&2
  exit 77
fi
"$morva" "$puzzle" 2>/dev/null &
pid=$!
window=$(xdotool search --sync --onlyvisible --pid "$pid" --name '^MORVA$' | head -n 1)
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
sleep 0.5
start=$(date +%s%N)
xdotool key ctrl+q
for _ in $(seq 1000); do
  kill -0 "$pid" 2>/dev/null || break
  # A zombie is collected by `wait` below; only a live process counts as still running.
  [[ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" == Z ]] && break
  sleep 0.01
done
if [[ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null || echo gone)" != Z ]] && kill -0 "$pid" 2>/dev/null; then
  echo "quit_check: morva still runs 10 s after Ctrl+Q" >&2
  kill "$pid"
  exit 1
fi
status=0
wait "$pid" || status=$?
end=$(date +%s%N)
echo "quit_check: the process ended $(((end - start) / 1000000)) ms after Ctrl+Q, status $status"
exit "$status"

#!/bin/sh
# Runs a command on a virtual X display of its own (1024 x 768, 24 bits, no
# window manager), with Qt on that display.  Exit status 77 (skipped) when
# xvfb-run is not installed.
#   run_under_xvfb.sh <program> [<arguments>...]
# Several of these may start at once (ctest -j): each picks a display number
# from a random start, and tries again when its server could not start.
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: the real-X test is skipped"
  exit 77
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for attempt in 1 2 3 4 5; do
  first=$(( ($$ * 7 + attempt * 131) % 400 + 100 ))
  QT_QPA_PLATFORM=xcb xvfb-run -a -n "$first" -e "$log" -s "-screen 0 1024x768x24 -noreset" "$@"
  status=$?
  if [ $status -ne 0 ] && grep -q "Xvfb failed to start\|Server is already active" "$log" 2>/dev/null; then
    echo "the virtual display did not start (attempt $attempt); trying another"
    sleep 1
    continue
  fi
  exit $status
done
cat "$log"
exit 1

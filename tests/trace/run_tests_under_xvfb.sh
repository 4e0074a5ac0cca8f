#!/bin/sh
# Runs a test program on a virtual X display, where its windows are real
# ones.  Exit status 77 (skipped) when xvfb-run is not installed.
#   run_tests_under_xvfb.sh <test program> [<arguments>...]
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: the X11 run is skipped"
  exit 77
fi
QT_QPA_PLATFORM=xcb exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$@"

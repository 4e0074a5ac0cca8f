#!/bin/sh
# Starts trace on a drawing on a virtual X display, waits until its window
# has shown (the layer saves its start-up picture in the folder given) and
# ends it.  Exit status 77 (skipped) when xvfb-run is not installed.
#   run_trace_under_xvfb.sh <trace> <drawing> <picture folder>
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: the X11 run of trace is skipped"
  exit 77
fi
mkdir -p "$3" && rm -f "$3"/*.png
QT_QPA_PLATFORM=xcb DAXEL_SCREENSHOTS="$3" exec xvfb-run -a -s "-screen 0 1024x768x24 -wr -noreset" sh -c '
  "$1" "$2" &
  pid=$!
  i=0
  while [ ! -f "$3/OWLMDIFrame-1-start.png" ] && [ $i -lt 200 ] && kill -0 $pid 2>/dev/null; do
    sleep 0.1
    i=$((i + 1))
  done
  # The whole X screen as well, native menu bar included, when ImageMagick
  # can take it.
  if [ -f "$3/OWLMDIFrame-1-start.png" ] && command -v import >/dev/null 2>&1; then
    sleep 0.3
    import -window root "$3/screen.png" 2>/dev/null
  fi
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  if [ -f "$3/OWLMDIFrame-1-start.png" ]; then
    echo "trace showed its window: $3/OWLMDIFrame-1-start.png"
  else
    echo "trace showed no window"
    exit 1
  fi' sh "$1" "$2" "$3"

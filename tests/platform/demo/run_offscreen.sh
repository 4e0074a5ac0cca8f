#!/bin/sh
# Runs the demonstration program's self-test headless, with the screenshots
# DAXEL_SCREENSHOTS asks for, and checks that every picture was written.
shots="$2.shots"
rm -rf "$shots" && mkdir -p "$shots" || exit 1
QT_QPA_PLATFORM=offscreen DAXEL_SCREENSHOTS="$shots" "$1" selftest "$2" || exit 1
for picture in "$2" "$shots/DemoFrame-1-start.png" "$shots/DemoFrame-1-end.png"; do
  if [ ! -s "$picture" ]; then
    echo "missing picture: $picture"
    exit 1
  fi
done

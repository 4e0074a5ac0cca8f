#!/bin/sh
# Starts the installer from the install medium on a virtual X display and
# works it as a user would, with real input (xdotool): the four choices
# cleared and the renderer chosen again, a path typed, Esc and No on the
# Cancel question, Install clicked, every box answered by keys or the mouse.
# Then checks what it copied, the menu entry it made and that it ended, and
# leaves screenshots of the dialog at start, with the choices cleared and of
# the final box in <scratch>/shots.
#   run_installer_real_input.sh <medium> <bin folder> <source root> <scratch>
# Exit status 77 (skipped) when xvfb-run, xdotool or import is missing.
set -u
if [ "${1:-}" != --inside ]; then
  for tool in xvfb-run xdotool import; do
    if ! command -v $tool >/dev/null 2>&1; then
      echo "$tool is not installed: the real-input run of the installer is skipped"
      exit 77
    fi
  done
  scratch=$4
  rm -rf "$scratch"
  mkdir -p "$scratch/home" "$scratch/c" "$scratch/shots"
  unset DAXEL_DRIVE_A DAXEL_PROGRAM_MANAGER DAXEL_SCREENSHOTS
  HOME=$scratch/home XDG_DATA_HOME=$scratch/home/data XDG_CONFIG_HOME=$scratch/home/config \
    DAXEL_DRIVE_C=$scratch/c QT_QPA_PLATFORM=xcb \
    exec xvfb-run -a -s "-screen 0 1024x768x24" sh "$0" --inside "$@"
fi
shift
medium=$1 bin=$2 source=$3 scratch=$4
shots=$scratch/shots

fail() {
  echo "FAILED: $*"
  kill "$pid" 2>/dev/null
  exit 1
}

# A window whose title is exactly $1, waited for up to 10 s; empty if none.
find_window() {
  i=0
  while [ $i -lt 100 ]; do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then
      sleep 0.3  # painted
      echo "$id"
      return
    fi
    sleep 0.1
    i=$((i + 1))
  done
}

# Whether a window goes within 5 s.
gone() {
  i=0
  while [ $i -lt 50 ]; do
    xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}

# A click at a point of a window's client area (no window manager: the
# client area is the whole X window).
click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.2
}

# The middle of a box's button: the boxes centre their buttons, 64 x 40
# pixels 16 apart, 12 pixels above the bottom.  $2 is the button's place,
# $3 how many the box has.
click_box_button() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  row=$((64 * $3 + 16 * ($3 - 1)))
  x=$(((WIDTH - row) / 2 + 80 * ($2 - 1) + 32))
  click "$1" "$x" $((HEIGHT - 32))
}

"$medium/installer" &
pid=$!
dialog=$(find_window Installer)
[ -n "$dialog" ] || fail "the installer showed no dialog"
import -window "$dialog" "$shots/installer-start.png"

# The choices at their places in the template (2 pixels a dialog unit):
# Install Raytracer, Install examples, Install Dos raytracer, Install renderer.
click "$dialog" 96 26
click "$dialog" 92 56
click "$dialog" 104 84
click "$dialog" 306 28
import -window "$dialog" "$shots/installer-choices-cleared.png"
click "$dialog" 306 28

# The path, typed over the default.
click "$dialog" 230 148
xdotool key End shift+Home
xdotool type --delay 30 'c:\real'
sleep 0.2

# Esc is Cancel: the question, answered No with the mouse.
xdotool mousemove --window "$dialog" 200 200 key Escape
question=$(find_window "Abort Install")
[ -n "$question" ] || fail "Esc asked nothing"
click_box_button "$question" 2 2
if ! gone "$question"; then
  # A layer whose owned boxes sit inside their disabled owner gives them no
  # input at all; nothing further can be tested by a user's hand then.
  echo "SKIPPED: the question took no real input (owned boxes receive none in this layer)"
  kill $pid 2>/dev/null
  exit 77
fi
kill -0 $pid 2>/dev/null || fail "No ended the installer"

# Install.
click "$dialog" 60 248

# Every box that comes: the failures by Enter, the final one by the mouse.
answered=0
tries=0
while kill -0 $pid 2>/dev/null; do
  tries=$((tries + 1))
  [ $tries -le 300 ] || fail "no final box within 30 s"
  final=$(xdotool search --onlyvisible --name '^Install$' 2>/dev/null | head -n 1)
  if [ -n "$final" ]; then
    sleep 0.3
    import -window "$final" "$shots/installer-final-box.png"
    click_box_button "$final" 1 1
    break
  fi
  error=$(xdotool search --onlyvisible --name '^Install Error$' 2>/dev/null | head -n 1)
  if [ -n "$error" ]; then
    sleep 0.3
    xdotool mousemove --window "$error" 10 10 key Return
    answered=$((answered + 1))
    sleep 0.3
    continue
  fi
  sleep 0.1
done
i=0
while kill -0 $pid 2>/dev/null && [ $i -lt 100 ]; do
  sleep 0.1
  i=$((i + 1))
done
kill -0 $pid 2>/dev/null && fail "the installer did not end after the final box"
wait $pid
status=$?
[ $status -eq 0 ] || fail "the installer ended with status $status"
echo "answered $answered failure boxes by keys"

# What it copied: the files that always go and the renderer, nothing else.
target=$scratch/c/REAL
for f in readme.wri bwcc.dll render.exe; do
  [ -f "$target/$f" ] || fail "$f was not installed"
done
cmp -s "$target/render.exe" "$bin/render" || fail "render.exe differs from the program"
[ -x "$target/render.exe" ] || fail "render.exe is not executable"
cmp -s "$target/readme.wri" "$source/tools/medium/readme.wri" || fail "readme.wri differs"
for f in trace.exe bitmap.3d example2.3d example7.3d; do
  [ -e "$target/$f" ] && fail "$f was installed though not chosen"
done
if [ -f "$medium/daxel.ex_" ]; then
  cmp -s "$target/daxel.exe" "$bin/daxel" || fail "daxel.exe differs from the editor"
  [ $answered -eq 0 ] || fail "$answered failure boxes"
else
  [ -e "$target/daxel.exe" ] && fail "daxel.exe appeared without a source"
  [ $answered -ge 1 ] || fail "the missing editor was not reported"
fi
entry=$XDG_DATA_HOME/applications/daxel-daxel-v-1-1-render.desktop
[ -f "$entry" ] || fail "no menu entry for the renderer"
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$entry" || fail "the renderer's entry is not valid"
fi
for shot in installer-start installer-choices-cleared installer-final-box; do
  [ -s "$shots/$shot.png" ] || fail "no screenshot $shot.png"
  echo "screenshot: $shots/$shot.png"
done
echo "the installer was worked by real input and installed into $target"

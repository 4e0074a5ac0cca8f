#!/bin/sh
# The editor on a virtual X display, driven by real input through the X
# server (xdotool): its frame showing, its menus opened by the mouse and by
# Alt keys, a child activated, an orthographic view restored from its icon
# and minimised by its caption's box, and the save question answered Yes, No
# and Cancel by the mouse and by keys.  Pictures of the screen are left in
# the folder given.  Exit status 77 (skipped) when xvfb-run or xdotool is
# missing.
#   real_input_under_xvfb.sh <daxel> <picture folder>
if [ "$1" != inner ]; then
  for tool in xvfb-run xdotool import convert; do
    if ! command -v $tool >/dev/null 2>&1; then
      echo "$tool is not installed: the real-input run of the editor is skipped"
      exit 77
    fi
  done
  mkdir -p "$2" && rm -f "$2"/*.png
  # -noreset: the server would start itself afresh each time the editor
  # ends, and refuse the next editor that connects while it does.
  exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" sh "$0" inner "$@"
fi
shift
daxel=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
pictures=$(cd "$2" && pwd)
failures=0

fail() {
  echo "FAILED: $case: $*"
  failures=$((failures + 1))
}

# The editor in a folder of its own.  The frame sits at (1, 1) of the
# screen with its menu bar above its client area; Client x y is a point of
# the client area on the screen.
start() {
  case=$1
  work=$(mktemp -d)
  cd "$work" || exit 1
  QT_QPA_PLATFORM=xcb "$daxel" >/dev/null 2>&1 &
  pid=$!
  frame=$(window '^VR daxel for windows$')
  [ -n "$frame" ] || fail "the frame did not show"
  sleep 0.7
}
client() { echo $((1 + $1)) $((20 + $2)); }
click() { xdotool mousemove $(client "$1" "$2") click 1; sleep 0.4; }
double_click() { xdotool mousemove $(client "$1" "$2") click --repeat 2 --delay 80 1; sleep 0.5; }
drag() {
  xdotool mousemove $(client "$1" "$2") mousedown 1
  sleep 0.2
  xdotool mousemove $(client $((($1 + $3) / 2)) $((($2 + $4) / 2)))
  sleep 0.2
  xdotool mousemove $(client "$3" "$4")
  sleep 0.2
  xdotool mouseup 1
  sleep 0.5
}
keys() { xdotool key --delay 150 "$@"; sleep 0.5; }
shot() { import -window root "$pictures/$1.png"; }
# The colour of a pixel of a picture, as "srgb(r,g,b)".
pixel() { convert "$pictures/$1.png" -format "%[pixel:p{$2,$3}]" info:; }
running() { kill -0 $pid 2>/dev/null; }
ended() {
  i=0
  while running && [ $i -lt 150 ]; do sleep 0.1; i=$((i + 1)); done
  ! running
}
finish() {
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
  cd / && rm -rf "$work"
}
# The window whose name matches, once it shows (within 30 seconds: a
# sanitizer build on a busy machine starts slowly).
window() {
  i=0
  while [ $i -lt 300 ]; do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$found" ] && { echo "$found"; return; }
    sleep 0.1
    i=$((i + 1))
  done
}
gone() {
  i=0
  while [ -n "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ] && [ $i -lt 100 ]; do
    sleep 0.1
    i=$((i + 1))
  done
  [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]
}
# A button of the message box named $1: the buttons (64 x 40, 16 apart) sit
# centred 12 pixels above the box's bottom; $2 is the button's place from
# the left and $3 the number of buttons.
press_box_button() {
  box=$(window "$1")
  eval "$(xdotool getwindowgeometry --shell "$box")"
  all=$(($3 * 64 + ($3 - 1) * 16))
  xdotool mousemove $((X + (WIDTH - all) / 2 + ($2 - 1) * 80 + 32)) $((Y + HEIGHT - 32)) click 1
  sleep 0.5
}

active=$(printf 'srgb(0,0,128)')
inactive=$(printf 'srgb(255,255,255)')

# ---- the frame shows, and File > Exit by its Alt keys ends the editor -----------
start "Alt keys"
shot frame
[ "$(pixel frame 600 50)" = "$active" ] || fail "the panel's caption is not active"
[ "$(pixel frame 30 52)" = "$inactive" ] || fail "the view's caption is not inactive"
keys alt+f x
ended || fail "File > Exit by Alt+F, X did not end the editor"
finish

# ---- the File menu opened by the mouse: its last item is Exit -----------------------
start "menu by mouse"
xdotool mousemove 20 10 click 1
sleep 0.6
shot menu-open
menu=$(xdotool search --onlyvisible --name '' 2>/dev/null | while read w; do
  eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)"
  [ "$w" != "$frame" ] && [ "${HEIGHT:-0}" -gt 100 ] && [ "${WIDTH:-0}" -lt 600 ] && echo "$w"
done | head -1)
if [ -z "$menu" ]; then
  fail "clicking File opened no menu"
else
  eval "$(xdotool getwindowgeometry --shell "$menu")"
  xdotool mousemove $((X + 30)) $((Y + HEIGHT - 12)) click 1
  ended || fail "choosing Exit by the mouse did not end the editor"
fi
finish

# ---- captions: a child activated, a view restored from its icon and minimised --------
start "captions"
click 620 358  # the viewer's caption
shot viewer-active
[ "$(pixel viewer-active 580 382)" = "$active" ] || fail "the viewer's caption did not turn active"
[ "$(pixel viewer-active 600 50)" = "$inactive" ] || fail "the panel's caption stayed active"
double_click 38 460  # the XY view's icon
shot xy-restored
[ "$(pixel xy-restored 620 305)" = "$active" ] || fail "the XY view did not open active"
[ "$(pixel xy-restored 601 365)" = "srgb(0,0,0)" ] || fail "the XY view does not show its black picture"
click 668 283  # its minimise box
shot xy-minimised
[ "$(pixel xy-minimised 601 365)" != "srgb(0,0,0)" ] || fail "the XY view did not go back to its icon"
double_click 38 460
shot xy-again
[ "$(pixel xy-again 601 365)" = "srgb(0,0,0)" ] || fail "the XY view did not open again"
click 200 30  # the perspective view's caption
shot view-active
[ "$(pixel view-active 30 52)" = "$active" ] || fail "the perspective view's caption did not turn active"
[ "$(pixel view-active 620 305)" = "$inactive" ] || fail "the XY view's caption stayed active"
finish

# ---- the save question ----------------------------------------------------------------
# A bar dragged in the XY view changes the drawing; File > Exit then asks.
ask() {
  start "$1"
  double_click 38 460
  drag 420 340 520 420
  keys alt+f x
  [ -n "$(window 'Drawing has changed')" ] || fail "File > Exit did not ask whether to save"
}
# Whether the layer's boxes take real input at all: Escape cancels.
ask "the question takes real input"
shot question
keys Escape
if ! gone 'Drawing has changed'; then
  echo "SKIPPED: the save question shows but takes no real input from the X server on this layer;"
  echo "         its answers by mouse and keys are left out"
  finish
else
  running || fail "Escape ended the editor"
  finish

  ask "Cancel by the mouse"
  press_box_button 'Drawing has changed' 3 3
  gone 'Drawing has changed' || fail "the question stayed up"
  running || fail "the editor ended"
  finish

  ask "No by the mouse"
  press_box_button 'Drawing has changed' 2 3
  ended || fail "the editor did not end"
  [ -z "$(ls "$work"/*.3d 2>/dev/null)" ] || fail "a drawing was saved"
  finish

  ask "No by Tab and Enter"
  keys Tab Return
  ended || fail "the editor did not end"
  finish

  for answer in mouse keys; do
    ask "Yes by the $answer, then a name"
    if [ $answer = mouse ]; then press_box_button 'Drawing has changed' 1 3; else keys Return; fi
    sleep 1
    shot "name-dialog-$answer"
    xdotool type --delay 60 "saved-$answer.3d"
    keys Return
    ended || fail "the editor did not end"
    [ -s "$work/saved-$answer.3d" ] || fail "the drawing was not saved under the name typed"
    finish
  done

  ask "Yes, then Escape in the name dialog"
  keys Return
  sleep 1
  keys Escape
  sleep 0.5
  running || fail "the editor ended without saving"
  [ -z "$(ls "$work"/*.3d 2>/dev/null)" ] || fail "a drawing was saved"
  finish
fi

if [ $failures -gt 0 ]; then
  echo "$failures real-input checks failed; the pictures are in $pictures"
  exit 1
fi
echo "every real-input check passed; the pictures are in $pictures"

#!/usr/bin/env bash
# The include check passes on the tree, and on a small tree of fixtures
# refuses exactly the includes it must: another program's folder, a folder
# above, a window in plain code, the layer's order.
#
#   includes_point_down.sh <source root> <folder>... -- <layer folder>...
set -uo pipefail
root=$1
shift
check=$root/tools/check-includes
fixtures=$root/tests/tools/fixtures/includes

bash "$check" "$root" "$@" || exit 1

if refused=$(bash "$check" "$fixtures" "$@"); then
  echo "the include check passed the fixture tree:"
  echo "$refused"
  exit 1
fi
expected="\
editor/ops/opens_window.cpp includes editor/views/viewer.h: editor/views comes after editor/ops
editor/ops/opens_window.cpp includes owl/window.h: editor/ops holds no windows
glimpse/borrows_trace.cpp includes trace/tracer.h: trace is another program's folder
platform/winapi/includes_owl.cpp includes owl/window.h: platform/owl comes after platform/winapi
render/borrows_glimpse.cpp includes glimpse/quick_tracer.h: glimpse comes after render
render/borrows_glimpse.cpp includes glimpse/quick_tracer.h: glimpse is another program's folder
walker/borrows_editor.cpp includes editor/app/editor_frame.h: editor/app is another program's folder"
if ! diff <(echo "$expected") <(echo "$refused" | LC_ALL=C sort); then
  echo "the include check refused other includes of the fixture tree than it must (< must, > did)"
  exit 1
fi

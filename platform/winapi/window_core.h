// Internal to the layer: every part of the layer's windows that the desktop
// backend (qt/) works with.  The rest of the layer includes the part it
// uses: winapi/window_records.h, window_geometry.h, window_painting.h,
// window_input.h, message_loop.h, menu_records.h, desktop_backend.h.
#pragma once

#include "winapi/desktop_backend.h"
#include "winapi/menu_records.h"
#include "winapi/message_loop.h"
#include "winapi/window_geometry.h"
#include "winapi/window_input.h"
#include "winapi/window_painting.h"
#include "winapi/window_records.h"

// The ids of the controls panel's children: its bitmap buttons, colour
// swatches and scroll bars, for the panel, its dispatch and the tests.
//
// A button's faces are the script's bitmaps id + 1000 (up) and id + 3000
// (down); no script names the ids themselves, so they are constants here
// rather than defines.
#pragma once

#include <cstdint>

enum : std::int16_t {
  // The draw types, one radio group.
  PANEL_DRAW_BOL = 131,  // also the bol type's button: a right click chooses it
  PANEL_DRAW_BOX = 132,
  PANEL_DRAW_LINES = 137,
  PANEL_DRAW_POINT = 138,
  PANEL_DRAW_RECT = 139,
  PANEL_DRAW_BAR = 141,
  PANEL_DRAW_TAG = 142,
  PANEL_DRAW_LIGHT = 143,
  PANEL_DRAW_SPRAY = 155,
  PANEL_DRAW_SOLIDBOX = 156,
  PANEL_DRAW_CIRCLE = 157,
  PANEL_DRAW_FREEHAND = 158,
  PANEL_DRAW_TRIANGLE = 169,
  PANEL_DRAW_BITMAP = 170,
  PANEL_DRAW_CONE = 202,
  PANEL_DRAW_DISC = 203,

  // Continuous turning, a pair of buttons per plane: the positive and the
  // negative way round.
  PANEL_TURN_XY_PLUS = 125,
  PANEL_TURN_XY_MINUS = 128,
  PANEL_TURN_ZX_PLUS = 130,
  PANEL_TURN_ZX_MINUS = 127,
  PANEL_TURN_ZY_PLUS = 129,
  PANEL_TURN_ZY_MINUS = 126,

  // Moves by three units; a right click drops to the room's wall that way.
  PANEL_MOVE_Y_PLUS = 145,   // the floor
  PANEL_MOVE_Y_MINUS = 146,  // the sky
  PANEL_MOVE_X_MINUS = 147,  // the left wall
  PANEL_MOVE_X_PLUS = 148,   // the right wall
  PANEL_MOVE_Z_PLUS = 149,   // the back wall
  PANEL_MOVE_Z_MINUS = 150,  // the front

  // Revolving about the axis point; a right click asks whether lines sweep
  // into bars.
  PANEL_REVOLVE_ZX = 151,
  PANEL_REVOLVE_XY = 153,
  PANEL_REVOLVE_ZY = 154,

  // Switches and the operations of their own.
  PANEL_EDIT_MODE = 133,
  PANEL_SHADING = 136,
  PANEL_DRAW_POS = 140,  // the view's depth cursor
  PANEL_MATERIAL = 144,
  PANEL_SORT = 199,      // the depth-sorted pass
  PANEL_ENLARGE = 200,
  PANEL_SMALLER = 201,

  // The buttons that send the frame one of its commands.
  PANEL_TURN_ANGLE = 152,  // the wide one
  PANEL_AXIS = 164,
  PANEL_CUT = 165,
  PANEL_ATTACH = 166,
  PANEL_COPY = 167,
  PANEL_PASTE = 168,

  // What a right click adds to the id it reports.
  PANEL_RIGHT_CLICK = 1000,

  // The colour swatches: the colour of new objects, and seven to choose it
  // from.
  PANEL_CURRENT_COLOR = 402,
  PANEL_SWATCH_WHITE = 403,
  PANEL_SWATCH_RED = 404,
  PANEL_SWATCH_GREEN = 405,
  PANEL_SWATCH_BLUE = 406,
  PANEL_SWATCH_YELLOW = 407,
  PANEL_SWATCH_CYAN = 408,
  PANEL_SWATCH_MAGENTA = 409,

  // The scroll bars and their labels.
  PANEL_ZOOM_BAR = 160,
  PANEL_ZPOS_BAR = 161,
  PANEL_ZPOS_LABEL = 300,
  PANEL_ZOOM_LABEL = 301,
};

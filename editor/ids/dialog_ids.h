// The control ids of the editor's dialog templates, a block for each
// template under its name, the controls named as the dialogs' code calls
// them.  The shades, dips and labels that no code reaches keep their
// numbers in the script.
//
// Like command_ids.h this header is included by the editor's resource
// script, whose reader takes only the #define lines, so the ids stay plain
// defines of numbers: one place names them for the templates, the dialogs'
// response tables and the tests.
#pragma once

// "FORM": the formula entry.
#define IDC_FORM_FX 101
#define IDC_FORM_FY 102
#define IDC_FORM_FZ 103
#define IDC_FORM_FROM 104
#define IDC_FORM_TO 105

// "MATERIAL": the material of an object, a wall or the new objects.
#define IDC_MATERIAL_COLOR_USAGE 105  // the group of the two radios below
#define IDC_MATERIAL_REFRACTION 106
#define IDC_MATERIAL_LIGHT 107        // "Size color to light intensity"
#define IDC_MATERIAL_AMBIENCE 108     // "Size color to ambience"
#define IDC_MATERIAL_TEXTURES 110
#define IDC_MATERIAL_REFLECTION 111
#define IDC_MATERIAL_DIFFUSITY 112
#define IDC_MATERIAL_ABSORPTION 113
#define IDC_MATERIAL_SEE_LIST 115     // "See Bitmap List"
#define IDC_MATERIAL_ADD_BITMAP 117   // "Add bitmap from viewer"
#define IDC_MATERIAL_DELETE 118
#define IDC_MATERIAL_MAP_XY 119
#define IDC_MATERIAL_MAP_ZX 120
#define IDC_MATERIAL_MAP_ZY 121
#define IDC_MATERIAL_MAP_XYZ 123
#define IDC_MATERIAL_ROUGHNESS 125
#define IDC_MATERIAL_SMOOTH 126

// "WALLS": a row for each wall: its use, its colour, its material.
#define IDC_WALLS_USE_SKY 103
#define IDC_WALLS_USE_FLOOR 104
#define IDC_WALLS_USE_LEFT 105
#define IDC_WALLS_USE_RIGHT 106
#define IDC_WALLS_USE_BACK 111
#define IDC_WALLS_SKY_COLOR 107
#define IDC_WALLS_FLOOR_COLOR 108
#define IDC_WALLS_LEFT_COLOR 109
#define IDC_WALLS_RIGHT_COLOR 110
#define IDC_WALLS_BACK_COLOR 112
#define IDC_WALLS_SKY_ATTRIBUTES 114
#define IDC_WALLS_FLOOR_ATTRIBUTES 115
#define IDC_WALLS_LEFT_ATTRIBUTES 116
#define IDC_WALLS_RIGHT_ATTRIBUTES 117
#define IDC_WALLS_BACK_ATTRIBUTES 118
#define IDC_WALLS_ALL_ON 119
#define IDC_WALLS_ALL_OFF 120

// "VALUES_DLG": one object of a kind at a time.
#define IDC_VALUES_KINDS 125        // the group of the kinds' radios
#define IDC_VALUES_SELECTED 126     // "Object Selected"
#define IDC_VALUES_SOLIDBOXES 127
#define IDC_VALUES_BOXES 128        // "Wireframe boxes"
#define IDC_VALUES_BARS 129
#define IDC_VALUES_LINES 130
#define IDC_VALUES_POINTS 131
#define IDC_VALUES_RECTANGLES 132
#define IDC_VALUES_BITMAPS 133
#define IDC_VALUES_TAGS 134
#define IDC_VALUES_TRIANGLES 135
#define IDC_VALUES_BOLS 140
#define IDC_VALUES_LAMPS 141
#define IDC_VALUES_DISCS 142
#define IDC_VALUES_FIELD 136        // the value of the picked line
#define IDC_VALUES_OBJECT_BAR 139   // the object's number
#define IDC_VALUES_NUMBER 200       // the number shown
#define IDC_VALUES_COLOR 300        // its face: bitmaps 1300 and 3300
#define IDC_VALUES_ATTRIBUTES 301   // its face: bitmaps 1301 and 3301
#define IDC_VALUES_LINE_LIST 999

// "SD_AXIS" and "TURNDIALOG": the three-value dialogs, whose code knows
// their edits as the first, second and third.
#define IDC_THREE_FIRST 101
#define IDC_THREE_SECOND 102
#define IDC_THREE_THIRD 103
// "SD_AXIS": the axis point.
#define IDC_AXIS_X IDC_THREE_FIRST
#define IDC_AXIS_Y IDC_THREE_SECOND
#define IDC_AXIS_Z IDC_THREE_THIRD
// "TURNDIALOG": the turn angles.
#define IDC_TURN_XY IDC_THREE_FIRST
#define IDC_TURN_ZX IDC_THREE_SECOND
#define IDC_TURN_ZY IDC_THREE_THIRD

// "INTERSECT": the depth of the plane the perspective view draws from.
#define IDC_INTERSECT_DEPTH 101

// "DIALOG_2": the resize percentage.
#define IDC_RESIZE_PERCENTAGE 101

// "BOLTYPEDIALOG": a picture button per bol type, whose id is the bol type
// itself (BOL_WHOLE ... BOL_UPPER_HALF of the records).
#define IDC_BOLTYPE_WHOLE 131
#define IDC_BOLTYPE_LEFT_HALF 160
#define IDC_BOLTYPE_RIGHT_HALF 161
#define IDC_BOLTYPE_LOWER_HALF 162
#define IDC_BOLTYPE_UPPER_HALF 163

// "SD_MIRRORDLG": the three mirror switches.
#define IDC_MIRROR_X 101
#define IDC_MIRROR_Y 102
#define IDC_MIRROR_Z 103

// "SD_MEMORY": the memory report.
#define IDC_MEMORY_COMPACT 109
#define IDC_MEMORY_FREE 110
#define IDC_MEMORY_MODE 111
#define IDC_MEMORY_USED 121

// "DLG_DIR": the directories.
#define IDC_DIRECTORIES_PROGRAMS 101
#define IDC_DIRECTORIES_DRAWINGS 102
#define IDC_DIRECTORIES_POVRAY 103

// "BITMAPSHOWER": the texture-bitmap browser.
#define IDC_BITMAPSHOWER_PICTURE 105
#define IDC_BITMAPSHOWER_NAME 107
#define IDC_BITMAPSHOWER_NEXT 190  // steps back to the previous bitmap
#define IDC_BITMAPSHOWER_LAST 191  // steps on to the following one

// "LIBRARY": the object library.
#define IDC_LIBRARY_NAMES 101

// "DIALOG_1": the POV-Ray import.
#define IDC_IMPORT_LINES 102
#define IDC_IMPORT_STEP 103
#define IDC_IMPORT_STATUS 104
#define IDC_IMPORT_FILE 105
#define IDC_IMPORT_START 106

// "DIALOG_3": About; its picture button's faces are bitmaps 1250 and 3250.
#define IDC_ABOUT_PICTURE 250

// The editor's command ids: its menu "MENU_1", its accelerators, and the
// commands that only the program itself sends.
//
// The editor's resource script includes this header, and the resource
// reader, as the resource compiler does with a C header, takes only its
// #define lines: the ids stay plain defines of numbers, the one place that
// names them for the script, the frame's response table, the controls
// panel and the tests.
#pragma once

// File
#define CM_FILENEW 101
#define CM_FILEOPEN 102
#define CM_FILESAVE 103
#define CM_FILESAVEAS 104
#define CM_PRINT 105
#define CM_OPENPOV 106
#define CM_PRINTERSETUP 107
#define CM_EXIT 108
#define CM_IMPORTBMP 123
#define CM_IMPORTGIF 124
#define CM_SAVEBMP 132
#define CM_IMPORTRAW 136
#define CM_EXPORTQRT 137
#define CM_EXPORTPOV05 144
#define CM_IMPORTTGA 147
#define CM_EXPORTPOV1 148
#define CM_EXPORTPOV2 149
#define CM_MERGE 209
#define CM_RUNRENDERER 210
#define CM_RUNTRACER 211
#define CM_RUNPOVRAY 212
#define CM_QUICKTRACE 213  // no handler

// Edit
#define CM_TURNANGLE 115
#define CM_AXIS 116
#define CM_WALLS 119
#define CM_SELECTCOLOR 138
#define CM_EDITVALUES 140
#define CM_ATTACHTOCLOSEST 188
#define CM_SETATTRIBUTES 190
#define CM_ROUNDOFF 196
#define CM_MIRROR 204
#define CM_EDITCUT 24320
#define CM_EDITCOPY 24321
#define CM_EDITPASTE 24322
#define CM_EDITDELETE 24324
#define CM_EDITUNDO 24325  // Alt+Backspace; no handler
#define CM_EDITFINDNEXT 24328  // F3; no handler

// Options
#define CM_SAVEOPTIONS 139
#define CM_LOADOPTIONS 141
#define CM_MEMORYINFO 145
#define CM_INTERSECTION 146
#define CM_DRAWINGSTATISTICS 153
#define CM_FLUSHTEXTURES 154

// Objects > Remove
#define CM_REMOVETAGS 160
#define CM_REMOVERECTANGLES 161
#define CM_REMOVEBARS 162
#define CM_REMOVEPOINTS 163
#define CM_REMOVEBOLS 164
#define CM_REMOVEBITMAPS 165
#define CM_REMOVEBOXES 166
#define CM_REMOVELINES 167
#define CM_REMOVESOLIDBOXES 168
#define CM_REMOVELIGHTS 169
#define CM_REMOVETRIANGLES 179
#define CM_REMOVETAGS2 180  // no menu item
#define CM_REMOVEDUPLICATES 203

// Objects > Show
#define CM_SHOWTAGS 170
#define CM_SHOWRECTANGLES 171
#define CM_SHOWBARS 172
#define CM_SHOWPOINTS 173
#define CM_SHOWBOLS 174
#define CM_SHOWBITMAPS 175
#define CM_SHOWBOXES 176
#define CM_SHOWLINES 177
#define CM_SHOWSELECTED 178
#define CM_SHOWDISCS 181  // no menu item
#define CM_SHOWSOLIDBOXES 193
#define CM_SHOWLIGHTS 194
#define CM_SHOWTRIANGLES 195

// Objects > Convert
#define CM_BARSTOTRIANGLES 1
#define CM_SPLITTRIANGLES 2
#define CM_BOXESTOPOINTS 109
#define CM_RECTANGLESTOPOINTS 110
#define CM_LINESTOPOINTS 111
#define CM_BOLSTOPOINTS 112
#define CM_BARSTOPOINTS 113
#define CM_SOLIDBOXESTOPOINTS 114  // no handler
#define CM_BOXESTOLINES 182
#define CM_BARSTOLINES 183
#define CM_BOLSTOLINES 184
#define CM_RECTANGLESTOLINES 185
#define CM_SOLIDBOXESTOLINES 192  // no handler
#define CM_SPLITBARS 199

// Objects
#define CM_CHANGESELECTEDONLY 186
#define CM_TOGGLESELECTIONS 187
#define CM_DESELECTALL 189
#define CM_SELECTALL 191

// Help
#define CM_HELPINDEX 901
#define CM_HELPKEYBOARD 902  // no handler
#define CM_HELPCOMMANDS 903  // no handler
#define CM_HELPPROCEDURES 904  // no handler
#define CM_HELPUSINGHELP 905
#define CM_ABOUT 999

// Without a menu item
#define CM_TILE 120
#define CM_CASCADE 121
#define CM_CLOSEDRAWING 122
#define CM_NOTIMPLEMENTED 134
#define CM_IMPORTPCX 135
#define CM_LIBRARY 150
#define CM_FORMULA 151
#define CM_DIRECTORIES 152

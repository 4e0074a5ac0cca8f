// The frame's response table: its messages and every command id it
// answers, by menu, and the pattern most commands follow.
#include "editor/app/command_ids.h"
#include "editor/app/drawing_fingerprint.h"
#include "editor/app/editor_frame.h"
#include "owl/mdi.h"

using namespace editor;

void TEditorFrame::RunOperation(const char* progress, const std::function<void()>& operation, bool redraw) {
  if (progress) SetStatusText(1, progress);
  {
    DrawingChange change(Drawing);
    operation();
  }
  if (progress) SetStatusText(1, "Ready");
  if (redraw) RedrawPerspective();
}

void TEditorFrame::ChangeDrawing(const std::function<void()>& change) {
  DrawingChange watch(Drawing);
  change();
}

DEFINE_RESPONSE_TABLE(TEditorFrame, TEditorFrameState)
  EV_MESSAGE(WM_ACTIVATE, WMActivate)
  EV_MESSAGE(WM_TIMER, WMTimer)
  EV_MESSAGE(WM_DESTROY, WMDestroy)
  EV_MESSAGE(WM_PAINT, WMPaint)
  EV_MESSAGE(WM_SIZE, WMSize)

  // File (file_commands.cpp; Open POV in pov_import_command.cpp)
  EV_COMMAND(CM_EXPORTQRT, CMExportQrt)
  EV_COMMAND(CM_EXPORTPOV05, CMExportPov05)
  EV_COMMAND(CM_EXPORTPOV1, CMExportPov1)
  EV_COMMAND(CM_EXPORTPOV2, CMExportPov2)
  EV_COMMAND(CM_EXIT, CMExit)
  EV_COMMAND(CM_OPENPOV, CMOpenPov)

  // Edit (edit_commands.cpp)
  EV_COMMAND(CM_ATTACHTOCLOSEST, CMAttachToClosest)
  EV_COMMAND(CM_ROUNDOFF, CMRoundOff)
  // Edit's dialogs (edit_dialog_commands.cpp)
  EV_COMMAND(CM_SETATTRIBUTES, CMSetAttributes)
  EV_COMMAND(CM_EDITVALUES, CMEditValues)
  EV_COMMAND(CM_MIRROR, CMMirror)
  EV_COMMAND(CM_WALLS, CMWalls)
  EV_COMMAND(CM_TURNANGLE, CMTurnAngle)
  EV_COMMAND(CM_AXIS, CMAxis)

  // Options (options_commands.cpp)
  EV_COMMAND(CM_FLUSHTEXTURES, CMFlushTextures)
  // Options' dialogs (options_dialog_commands.cpp)
  EV_COMMAND(CM_MEMORYINFO, CMMemoryInfo)
  EV_COMMAND(CM_INTERSECTION, CMIntersection)
  EV_COMMAND(CM_DRAWINGSTATISTICS, CMDrawingStatistics)

  // Objects (objects_commands.cpp)
  EV_COMMAND(CM_REMOVEDUPLICATES, CMRemoveDuplicates)
  EV_COMMAND(CM_BARSTOTRIANGLES, CMBarsToTriangles)
  EV_COMMAND(CM_SPLITTRIANGLES, CMSplitTriangles)
  EV_COMMAND(CM_SPLITBARS, CMSplitBars)
  EV_COMMAND(CM_BOXESTOLINES, CMBoxesToLines)
  EV_COMMAND(CM_BARSTOLINES, CMBarsToLines)
  EV_COMMAND(CM_BOLSTOLINES, CMBolsToLines)
  EV_COMMAND(CM_RECTANGLESTOLINES, CMRectanglesToLines)
  EV_COMMAND(CM_BOXESTOPOINTS, CMBoxesToPoints)
  EV_COMMAND(CM_RECTANGLESTOPOINTS, CMRectanglesToPoints)
  EV_COMMAND(CM_LINESTOPOINTS, CMLinesToPoints)
  EV_COMMAND(CM_BOLSTOPOINTS, CMBolsToPoints)
  EV_COMMAND(CM_BARSTOPOINTS, CMBarsToPoints)
  EV_COMMAND(CM_TOGGLESELECTIONS, CMToggleSelections)
  EV_COMMAND(CM_DESELECTALL, CMDeselectAll)
  EV_COMMAND(CM_SELECTALL, CMSelectAll)

  // Without a menu item (file_commands.cpp, objects_commands.cpp, and the
  // class library's MDI commands in editor_frame.cpp)
  EV_COMMAND(CM_TILE, CMTile)
  EV_COMMAND(CM_CASCADE, CMCascade)
  EV_COMMAND(CM_CLOSEDRAWING, CMCloseDrawing)
  EV_COMMAND(CM_FORMULA, CMFormula)
  EV_COMMAND(CM_LIBRARY, CMLibrary)
  EV_COMMAND(CM_DIRECTORIES, CMDirectories)
  EV_COMMAND(CM_CREATECHILD, CMCreateChild)
  EV_COMMAND(CM_TILECHILDREN, CMTile)
  EV_COMMAND(CM_CASCADECHILDREN, CMCascade)
  EV_COMMAND(CM_ARRANGEICONS, CMArrangeIcons)
  EV_COMMAND(CM_CLOSECHILDREN, CMCloseChildren)

  // File > Import 2D file, and 135 without a menu item (import_commands.cpp)
  EV_COMMAND(CM_IMPORTBMP, CMImportBmp)
  EV_COMMAND(CM_IMPORTGIF, CMImportGif)
  EV_COMMAND(CM_IMPORTRAW, CMImportRaw)
  EV_COMMAND(CM_IMPORTTGA, CMImportTga)
  EV_COMMAND(CM_IMPORTPCX, CMImportPcx)
END_RESPONSE_TABLE;

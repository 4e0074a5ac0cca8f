// The frame's response table: its messages and every command id it
// answers, by menu, and the pattern most commands follow.
#include "editor/app/drawing_fingerprint.h"
#include "editor/app/editor_frame.h"
#include "editor/ids/command_ids.h"
#include "owl/mdi.h"

using namespace editor::app;

// Commands that run one operation on the drawing come through here. A null progress skips both
// status texts, so the status bar keeps whatever it showed before.
void TEditorFrame::RunOperation(const char* progress, const std::function<void()>& operation, bool redraw) {
  // Field 1 is the same status field that the file and export commands write.
  if (progress) SetStatusText(1, progress);
  {
    // The braces bound the DrawingChange on the drawing to the operation alone. As declared,
    // Modified is set when the drawing changed, and that is settled before "Ready" is shown and
    // before the view is redrawn.
    DrawingChange change(Drawing);
    // Everything the operation does to the drawing falls inside the watch. An operation that
    // throws leaves the block early, which skips "Ready" and the redraw.
    operation();
  }
  // "Ready" only replaces a progress text that this call set itself.
  if (progress) SetStatusText(1, "Ready");
  // The redraw comes last, so the perspective view draws the drawing as the finished operation
  // left it.
  if (redraw) RedrawPerspective();
}

// This is the same watch as RunOperation's, without status texts or a redraw. The views and the
// controls panel hand their edits here, so a change they make counts toward the save question just
// as a menu command's does.
void TEditorFrame::ChangeDrawing(const std::function<void()>& change) {
  // The watch lives until the function returns, so the whole change happens inside it.
  DrawingChange watch(Drawing);
  change();
}

// Routes each message and command id to its member; a handler declared on the frame but given no
// line here never runs. Twelve Remove ids share CMRemoveFamily and thirteen Show ids share
// CMShowFamily, which tell them apart by the id. CM_TILE and CM_TILECHILDREN both reach CMTile,
// and CM_CASCADE and CM_CASCADECHILDREN both reach CMCascade. CM_IMPORTPCX is bound even though it
// has no menu item.
DEFINE_RESPONSE_TABLE(TEditorFrame, TEditorFrameState)
  EV_MESSAGE(WM_ACTIVATE, WMActivate)
  EV_MESSAGE(WM_TIMER, WMTimer)
  EV_MESSAGE(WM_DESTROY, WMDestroy)
  EV_MESSAGE(WM_PAINT, WMPaint)
  EV_MESSAGE(WM_SIZE, WMSize)

  // File (file_commands.cpp; Open POV in pov_import_command.cpp)
  EV_COMMAND(CM_FILENEW, CMFileNew)
  EV_COMMAND(CM_FILEOPEN, CMFileOpen)
  EV_COMMAND(CM_MERGE, CMMerge)
  EV_COMMAND(CM_FILESAVE, CMFileSave)
  EV_COMMAND(CM_FILESAVEAS, CMFileSaveAs)
  EV_COMMAND(CM_EXPORTQRT, CMExportQrt)
  EV_COMMAND(CM_EXPORTPOV05, CMExportPov05)
  EV_COMMAND(CM_EXPORTPOV1, CMExportPov1)
  EV_COMMAND(CM_EXPORTPOV2, CMExportPov2)
  EV_COMMAND(CM_RUNRENDERER, CMRunRenderer)  // handoff_commands.cpp
  EV_COMMAND(CM_RUNTRACER, CMRunTracer)
  EV_COMMAND(CM_RUNPOVRAY, CMRunPovRay)
  EV_COMMAND(CM_SAVEBMP, CMSaveBmp)  // snapshot_command.cpp
  EV_COMMAND(CM_PRINT, CMPrint)  // print_commands.cpp
  EV_COMMAND(CM_PRINTERSETUP, CMPrinterSetup)
  EV_COMMAND(CM_EXIT, CMExit)
  EV_COMMAND(CM_OPENPOV, CMOpenPov)

  // Edit (edit_commands.cpp; select_color_command.cpp, cut_paste_commands.cpp)
  EV_COMMAND(CM_SELECTCOLOR, CMSelectColor)
  EV_COMMAND(CM_EDITCUT, CMEditCut)
  EV_COMMAND(CM_EDITCOPY, CMEditCopy)
  EV_COMMAND(CM_EDITPASTE, CMEditPaste)
  EV_COMMAND(CM_EDITDELETE, CMEditDelete)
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

  EV_COMMAND(CM_SAVEOPTIONS, CMSaveOptions)
  EV_COMMAND(CM_LOADOPTIONS, CMLoadOptions)

  // Objects > Remove and Show (remove_show_commands.cpp)
  EV_COMMAND(CM_REMOVETAGS, CMRemoveFamily)
  EV_COMMAND(CM_REMOVERECTANGLES, CMRemoveFamily)
  EV_COMMAND(CM_REMOVEBARS, CMRemoveFamily)
  EV_COMMAND(CM_REMOVEPOINTS, CMRemoveFamily)
  EV_COMMAND(CM_REMOVEBOLS, CMRemoveFamily)
  EV_COMMAND(CM_REMOVEBITMAPS, CMRemoveFamily)
  EV_COMMAND(CM_REMOVEBOXES, CMRemoveFamily)
  EV_COMMAND(CM_REMOVESOLIDBOXES, CMRemoveFamily)
  EV_COMMAND(CM_REMOVELINES, CMRemoveFamily)
  EV_COMMAND(CM_REMOVELIGHTS, CMRemoveFamily)
  EV_COMMAND(CM_REMOVETRIANGLES, CMRemoveFamily)
  EV_COMMAND(CM_REMOVETAGS2, CMRemoveFamily)
  EV_COMMAND(CM_SHOWTAGS, CMShowFamily)
  EV_COMMAND(CM_SHOWRECTANGLES, CMShowFamily)
  EV_COMMAND(CM_SHOWBARS, CMShowFamily)
  EV_COMMAND(CM_SHOWPOINTS, CMShowFamily)
  EV_COMMAND(CM_SHOWBOLS, CMShowFamily)
  EV_COMMAND(CM_SHOWBITMAPS, CMShowFamily)
  EV_COMMAND(CM_SHOWBOXES, CMShowFamily)
  EV_COMMAND(CM_SHOWSOLIDBOXES, CMShowFamily)
  EV_COMMAND(CM_SHOWLINES, CMShowFamily)
  EV_COMMAND(CM_SHOWLIGHTS, CMShowFamily)
  EV_COMMAND(CM_SHOWTRIANGLES, CMShowFamily)
  EV_COMMAND(CM_SHOWSELECTED, CMShowFamily)
  EV_COMMAND(CM_SHOWDISCS, CMShowFamily)
  EV_COMMAND(CM_CHANGESELECTEDONLY, CMChangeSelectedOnly)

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

  // Help (help_commands.cpp)
  EV_COMMAND(CM_HELPINDEX, CMHelpIndex)
  EV_COMMAND(CM_HELPUSINGHELP, CMHelpUsingHelp)
  EV_COMMAND(CM_ABOUT, CMAbout)

  // Without a menu item (file_commands.cpp, objects_commands.cpp, and the
  // class library's MDI commands in editor_frame.cpp)
  EV_COMMAND(CM_TILE, CMTile)
  EV_COMMAND(CM_CASCADE, CMCascade)
  EV_COMMAND(CM_CLOSEDRAWING, CMCloseDrawing)
  EV_COMMAND(CM_NOTIMPLEMENTED, CMNotImplemented)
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

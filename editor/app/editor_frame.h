// The editor's main window: the owner of the drawing, of the editor frame
// state and of the seven child windows, with the 100 ms timer that drives
// autosave and continuous turning, and the menu's commands.
//
// Where things are:
//   editor_frame.cpp     construction, set-up of the children, the window's
//                        messages, the MDI members, desktop and streaming
//   frame_timer.cpp      the tick: autosave, continuous turning, the started
//                        programs that ended
//   frame_closing.cpp    the save question of Exit, command 122 and closing
//   own_saves.cpp        the files the editor writes for its own use
//   frame_commands.cpp   the response table: every command id, by menu
//   file_commands.cpp    File: new, open, merge, save, save as, the exports
//   import_commands.cpp  File > Import 2D file, into the image viewer
//   pov_import_command.cpp  File > Open File > Pov v2 file
//   snapshot_command.cpp File > Save as > Windows bitmap
//   export_commands.cpp  the four scene exports through their dialogs (no
//                        frame members)
//   handoff_commands.cpp File > Run Renderer, Run Ray-tracer and Run PovRay
//   print_commands.cpp   File > Print and Printer setup
//   edit_commands.cpp    Edit: the commands without a dialog
//   edit_dialog_commands.cpp  Edit's dialogs and the controls panel's
//   cut_paste_commands.cpp    Edit > Cut, Copy, Paste and Delete
//   select_color_command.cpp  Edit > Select Color
//   options_commands.cpp Options: flush textures, save and load
//   options_dialog_commands.cpp  Options' dialogs, the library, directories
//   objects_commands.cpp Objects: duplicates, Convert, selection, formula
//   remove_show_commands.cpp  Objects > Remove and Show
//   help_commands.cpp    Help, About and command 134
//   editor/views/frame_state.cpp  the state the frame derives from: what its
//                        children ask of it (redraws, status texts, the
//                        active child, modal dialogs)
// A new command: its id in editor/ids/command_ids.h (and in the menu of
// resources/daxel/daxel.rc when it has an item), its handler declared below in
// its menu's group and defined in its menu's file, one EV_COMMAND line in
// frame_commands.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/app/own_files.h"
#include "editor/views/frame_state.h"

class TEditorFrame : public TEditorFrameState {
 public:
  // The application passes "VR daxel for windows" and "MENU_1".
  TEditorFrame(LPCSTR caption, LPCSTR menuName);
  ~TEditorFrame() override;

  // ---- the class library's slots ---------------------------------------------------
  TMDIClient* GetClient() override;
  BOOL CanClose() override;
  void DefWndProc(TMessage& msg) override;
  void GetWindowClass(WNDCLASS& wc) override;
  LPSTR GetClassName() override;
  void DefChildProc(TMessage& msg) override;
  void SetupWindow() override;
  // The window's part, then the client window and the child-menu position.
  void write(opstream& os) override;
  void* read(ipstream& is) override;
  const char* streamableName() const override { return "TMDIFrame"; }

  // ---- the frame's own -----------------------------------------------------------
  // "daxel.dsk" holds nothing to restore: this only says when it cannot be
  // opened.
  virtual void RestoreDesktop();
  // The child windows into "daxel.dsk"; a failed write leaves no file.
  virtual void SaveDesktop();
  virtual void InitClientWindow();
  virtual TWindowsObject* InitChild();
  virtual TWindowsObject* CreateChild();
  virtual void TileChildren();
  virtual void CascadeChildren();
  virtual void ArrangeIcons();
  // The save question; 1 when the drawing may go (the children are then
  // shut down, unless the drawing had not changed), 0 to keep it.
  virtual std::int16_t CloseChildren();
  // Moves the selected points and bol centres (all of them while Change
  // Selected Only is off) toward the cursor point, the more the nearer.
  virtual void Bend();

  // ---- commands: File > Import 2D file (import_commands.cpp) ----------------------
  void CMImportTga(TMessage& msg);
  void CMImportBmp(TMessage& msg);
  void CMImportRaw(TMessage& msg);
  void CMImportPcx(TMessage& msg);  // no menu item
  void CMImportGif(TMessage& msg);
  // A viewer import between its status text and "Ready".
  void ImportPicture(const char* progress, void (*import)(TViewer&));

  // The views' and the panel's changes set Modified as the commands do.
  void ChangeDrawing(const std::function<void()>& change) override;

  // The dialogs the controls panel opens, each run modally; its result.
  // The material dialog on block, above the frame; the drawing is marked
  // changed when a texture was added or deleted.
  int RunMaterialDialog(TAttributes* block) override;
  // The resize percentage ("DIALOG_2"), stored in percentage.
  int RunResizeDialog(TWindowsObject* parent, double* percentage) override;
  // The bol types ("BolTypeDialog"): 1 with the chosen type in bolType, or
  // IDCANCEL with bolType as it was.
  int RunBolTypeDialog(TWindowsObject* parent, std::int16_t* bolType) override;

  // Saves the whole drawing, or the selected objects, to one of the
  // editor's own files (the autosave, the cut and copy buffer, the hand-off
  // file) under the name its fixed name stands for now (own_files.h): the
  // drawing's Modified stays as it was, so that such a save never lets the
  // editor quit without asking.  The name written, or empty when nothing
  // was (a failed save has said why).
  enum class OwnFile { Autosave, CutBuffer, HandOff };
  std::string SaveOwnFile(const std::string& fixedName, OwnFile kind, std::int16_t all = 1);

  // ---- what the file commands share -------------------------------------------
  // The save question "Do you wish to save?" for the drawing; the button.
  int AskToSave();
  // Before the drawing is replaced: the save question when it has changed;
  // false when the user cancels, or answers Yes and it is not saved.
  bool MayReplaceDrawing();
  // The file dialog (save or open) with its initial text and default
  // extension; on OK the path, after a Yes to replacing an existing file
  // when saving.  False for Cancel and for a No.
  bool ChooseFile(bool save, const char* pattern, const char* extension, std::string& path);
  bool ChooseDrawingFile(bool save, std::string& path);  // "*.3d"
  void SetDrawingName(const std::string& name);
  // The perspective view's caption: prefix and the drawing name.
  void RetitleView(const char* prefix);
  // Continuous turning off, in the three planes.
  void TurnOff();
  // One mouse message waiting for the frame's own window, removed.
  void DropPendingClick();

  // ---- the hand-off to other programs -------------------------------------------
  // Starts a command line with WinExec (in workingFolder when one is given),
  // lending the claim of the file handed to it; says so when the program
  // does not start.  WinExec's result.
  UINT StartProgram(const std::string& commandLine, const std::string& handedFile,
                    const std::string& workingFolder = {});
  // Programs started whose end is awaited: one that ends with a failure is
  // reported (on the frame's tick, since they run on their own).
  struct WatchedProgram {
    UINT instance;
    std::string commandLine;
  };
  std::vector<WatchedProgram> WatchedPrograms;
  void ReportEndedPrograms();
  // The whole drawing in a hand-off file, and program (the programs
  // directory's "\trace.exe " or "\render.exe ") started on it.
  void HandOff(const char* program);

  // ---- messages --------------------------------------------------------------------
  void WMActivate(TMessage& msg) override;
  void WMTimer(TMessage& msg);
  void WMDestroy(TMessage& msg) override;
  void WMPaint(TMessage& msg) override;
  void WMSize(TMessage& msg) override;

  // ---- commands: File ------------------------------------------------------------
  void CMFileNew(TMessage& msg);
  void CMFileOpen(TMessage& msg);
  void CMMerge(TMessage& msg);
  void CMFileSave(TMessage& msg);
  void CMFileSaveAs(TMessage& msg);
  void CMPrint(TMessage& msg);
  void CMPrinterSetup(TMessage& msg);
  void CMRunRenderer(TMessage& msg);
  void CMRunTracer(TMessage& msg);
  void CMRunPovRay(TMessage& msg);
  void CMSaveBmp(TMessage& msg);
  void CMExit(TMessage& msg);
  // File > Save as: the scene-language exports (export_commands.h).
  void CMExportQrt(TMessage& msg);
  void CMExportPov05(TMessage& msg);
  void CMExportPov1(TMessage& msg);
  void CMExportPov2(TMessage& msg);
  void CMCloseDrawing(TMessage& msg);
  void CMOpenPov(TMessage& msg);  // pov_import_command.cpp
  // ---- commands: Edit ------------------------------------------------------------
  void CMSelectColor(TMessage& msg);
  void CMEditCut(TMessage& msg);
  void CMEditCopy(TMessage& msg);
  void CMEditPaste(TMessage& msg);
  void CMEditDelete(TMessage& msg);
  void CMAttachToClosest(TMessage& msg);
  void CMRoundOff(TMessage& msg);
  // The Edit menu's dialogs (edit_dialog_commands.cpp); the controls panel
  // sends 115 and 116 too.
  void CMSetAttributes(TMessage& msg);
  void CMEditValues(TMessage& msg);
  void CMMirror(TMessage& msg);
  void CMWalls(TMessage& msg);
  void CMTurnAngle(TMessage& msg);
  void CMAxis(TMessage& msg);
  // ---- commands: Options ---------------------------------------------------------
  void CMFlushTextures(TMessage& msg);
  // The Options menu's dialogs (options_dialog_commands.cpp).
  void CMMemoryInfo(TMessage& msg);
  void CMIntersection(TMessage& msg);
  void CMDrawingStatistics(TMessage& msg);
  void CMSaveOptions(TMessage& msg);
  void CMLoadOptions(TMessage& msg);
  // ---- commands: Objects ---------------------------------------------------------
  void CMRemoveDuplicates(TMessage& msg);
  void CMBarsToTriangles(TMessage& msg);
  void CMSplitTriangles(TMessage& msg);
  void CMSplitBars(TMessage& msg);
  void CMBoxesToLines(TMessage& msg);
  void CMBarsToLines(TMessage& msg);
  void CMBolsToLines(TMessage& msg);
  void CMRectanglesToLines(TMessage& msg);
  void CMBoxesToPoints(TMessage& msg);
  void CMRectanglesToPoints(TMessage& msg);
  void CMLinesToPoints(TMessage& msg);
  void CMBolsToPoints(TMessage& msg);
  void CMBarsToPoints(TMessage& msg);
  // Every Remove command (160-169, 179, 180) and every Show command (170-178,
  // 181, 193-195), found by its id in the family's table.
  void CMRemoveFamily(TMessage& msg);
  void CMShowFamily(TMessage& msg);
  void CMChangeSelectedOnly(TMessage& msg);
  void CMToggleSelections(TMessage& msg);
  void CMDeselectAll(TMessage& msg);
  void CMSelectAll(TMessage& msg);
  void CMFormula(TMessage& msg);
  // ---- commands: Help ------------------------------------------------------------
  void CMHelpIndex(TMessage& msg);
  void CMHelpUsingHelp(TMessage& msg);
  void CMAbout(TMessage& msg);
  // ---- commands without a menu item ------------------------------------------------
  void CMNotImplemented(TMessage& msg);
  void CMTile(TMessage& msg);
  void CMCascade(TMessage& msg);
  void CMLibrary(TMessage& msg);      // options_dialog_commands.cpp
  void CMDirectories(TMessage& msg);  // options_dialog_commands.cpp
  // The class library's MDI commands, which reach the members above (its
  // tile and cascade reach CMTile and CMCascade).
  void CMCreateChild(TMessage& msg);
  void CMArrangeIcons(TMessage& msg);
  void CMCloseChildren(TMessage& msg);

  // The names of the editor's own files, claimed against other editors in
  // the same directory, and the programs started on them.
  editor::TOwnFiles OwnFiles;
  // True while File > Print runs its job.
  bool Printing = false;

  DECLARE_RESPONSE_TABLE(TEditorFrame);

 private:
  // The children, each made at once through the application.
  TWindowsObject* MakeChild(TWindowsObject* child);
  void ShutDownChildren();
  // Answers Yes to the save question: the drawing saved under its name,
  // asked for first while it has none; false when the user cancels the name
  // or the file cannot be written, and the drawing stays.
  bool SaveOnClosing(bool retitleView);
  // A command that runs one operation: its progress text (none for 0)
  // and "Ready" around it, Modified set when the drawing changed, and the
  // perspective view redrawn when asked.
  void RunOperation(const char* progress, const std::function<void()>& operation, bool redraw);
};

// The name the autosave writes: the drawing name less its last two
// characters, followed by "bak" (noname.3d gives noname.bak); a name of
// fewer than two characters takes ".bak" after it.
std::string AutosaveName(const char* drawingName);

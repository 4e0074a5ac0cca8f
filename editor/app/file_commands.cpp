// The commands of the File menu that move the drawing in and out of .3d
// files (New, Open, Merge, Save, Save As), File > Exit, and command 122,
// which closes the drawing's windows after the save question.
#include <cstring>
#include <vector>

#include "bwcc/bwcc.h"
#include "editor/app/drawing_merges.h"
#include "editor/app/editor_frame.h"
#include "editor/app/export_commands.h"
#include "editor/views/perspective_view.h"
#include "owl/file_dialog.h"
#include "scene/drawing_file.h"

namespace {

constexpr const char* kDrawingSpec = "*.3d";
constexpr const char* kNewName = "noname.3d";

}  // namespace

// ---- what the file commands share ---------------------------------------------------

bool TEditorFrame::ChooseFile(bool save, const char* pattern, const char* extension, std::string& path) {
  std::vector<char> buffer(kDrawingNameSize, '\0');
  std::strncpy(buffer.data(), pattern, buffer.size() - 1);
  auto* dialog = new TFileDialog(this, save ? SD_FILESAVE : SD_FILEOPEN, buffer.data(), buffer.size());
  dialog->Extension = extension;
  if (RunModal(dialog) != IDOK) return false;
  path = buffer.data();
  // No save replaces a file unasked.
  if (save && FileExists(path.c_str()) &&
      BWCCMessageBox(HWindow, "File already exists , overwrite ?", "Warning", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
    return false;
  return true;
}

bool TEditorFrame::ChooseDrawingFile(bool save, std::string& path) {
  return ChooseFile(save, kDrawingSpec, kDrawingSpec, path);
}

void TEditorFrame::SetDrawingName(const std::string& name) {
  std::strncpy(Options.DrawingName, name.c_str(), sizeof Options.DrawingName - 1);
  Options.DrawingName[sizeof Options.DrawingName - 1] = '\0';
}

void TEditorFrame::RetitleView(const char* prefix) {
  if (PerspectiveView) PerspectiveView->SetCaption((std::string(prefix) + Options.DrawingName).c_str());
}

void TEditorFrame::TurnOff() { Options.ZXTurning = Options.ZYTurning = Options.XYTurning = 0; }

void TEditorFrame::DropPendingClick() {
  MSG pending;
  PeekMessage(&pending, HWindow, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE);
}

bool TEditorFrame::MayReplaceDrawing() {
  if (Drawing->Modified == 0) return true;
  const int answer = AskToSave();
  if (answer == IDCANCEL) return false;
  return answer != IDYES || SaveOnClosing(true);
}

// ---- the commands --------------------------------------------------------------------

void TEditorFrame::CMFileNew(TMessage&) {
  if (!MayReplaceDrawing()) return;
  Drawing->Clear();
  TurnOff();
  SetDrawingName(kNewName);
  // The new drawing has no file of its own: its first Save asks for one.
  Untitled = 1;
  RetitleView("Modeler ::");
  RedrawAllViews();
}

void TEditorFrame::CMFileOpen(TMessage&) {
  std::string path;
  if (MayReplaceDrawing() && ChooseDrawingFile(false, path)) {
    SetDrawingName(path);
    RetitleView("Modeler ::");
    SetStatusText(1, "Reading file");
    // A drawing that did not load whole is not the file's content: Save
    // then asks for a name instead of writing it over the file.
    Untitled = Drawing->Load(Options.DrawingName) == 1 ? 0 : 1;
    SetStatusText(1, "Ready");
    TurnOff();
    RedrawPerspective();
  }
  DropPendingClick();
}

void TEditorFrame::CMMerge(TMessage&) {
  std::string path;
  if (ChooseDrawingFile(false, path)) {
    SetStatusText(1, "Merging file");
    editor::app::MergeDrawingFile(*Drawing, path.c_str());
    SetStatusText(1, "Ready");
    TurnOff();
    RedrawPerspective();
  }
  DropPendingClick();
}

namespace {

// The whole drawing under its name (a new one when given), with its status
// texts.
void SaveDrawing(TEditorFrame& frame, const std::string* newName) {
  if (newName) {
    frame.SetDrawingName(*newName);
    frame.RetitleView("Modeler ::");
  }
  frame.SetStatusText(1, "Saving");
  frame.Drawing->Save(frame.Options.DrawingName, 1);
  frame.SetStatusText(1, "Ready");
}

}  // namespace

void TEditorFrame::CMFileSave(TMessage&) {
  std::string path;
  const bool named = Untitled != 1;
  if (named || ChooseDrawingFile(true, path)) {
    SaveDrawing(*this, named ? nullptr : &path);
    Untitled = 0;
  }
  DropPendingClick();
}

void TEditorFrame::CMFileSaveAs(TMessage&) {
  std::string path;
  if (ChooseDrawingFile(true, path)) SaveDrawing(*this, &path);
  DropPendingClick();
}

void TEditorFrame::CMExit(TMessage&) {
  if (CloseChildren() == 1) PostQuitMessage(0);
}

void TEditorFrame::CMCloseDrawing(TMessage&) { CloseChildren(); }

// File > Save as's four scene exports.
namespace {

void Export(TEditorFrame& frame, const editor::app::TExportCommand& command) {
  editor::app::RunExportCommand(command, &frame, *frame.Drawing,
                                [&frame](const char* text) { frame.SetStatusText(1, text); });
}

}  // namespace

void TEditorFrame::CMExportQrt(TMessage&) { Export(*this, editor::app::kExportQrt); }
void TEditorFrame::CMExportPov05(TMessage&) { Export(*this, editor::app::kExportPov05); }
void TEditorFrame::CMExportPov1(TMessage&) { Export(*this, editor::app::kExportPov1); }
void TEditorFrame::CMExportPov2(TMessage&) { Export(*this, editor::app::kExportPov2); }

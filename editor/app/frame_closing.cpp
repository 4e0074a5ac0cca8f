// The save question: File > Exit and command 122 (CloseChildren), and the
// frame closing from its system menu (CanClose).
#include <cstring>
#include <string>

#include "bwcc/bwcc.h"
#include "editor/app/editor_frame.h"
#include "editor/views/perspective_view.h"
#include "owl/application.h"
#include "owl/file_dialog.h"

namespace {

int AskToSave(TEditorFrame& frame) {
  const std::string caption = std::string(frame.Options.DrawingName) + " : Drawing has changed";
  return BWCCMessageBox(frame.HWindow, "Do you wish to save?", caption.c_str(), MB_YESNOCANCEL | MB_ICONQUESTION);
}

}  // namespace

bool TEditorFrame::SaveOnClosing(bool retitleView) {
  if (Untitled == 1) {
    char name[kDrawingNameSize] = "*.3d";
    auto* dialog = new TFileDialog(this, SD_FILESAVE, name, sizeof name);
    dialog->Extension = "*.3d";
    // Cancelling the name cancels the close: nothing would be saved.
    if (RunModal(dialog) != IDOK) return false;
    std::memcpy(Options.DrawingName, name, sizeof name);
    const std::string caption = std::string("Modeler :: ") + Options.DrawingName;
    if (!retitleView) SetCaption(caption.c_str());
    else if (PerspectiveView) PerspectiveView->SetCaption(caption.c_str());
  }
  // A drawing that could not be written (the drawing said why) stays.
  if (Drawing->Save(Options.DrawingName, 1) != 1) return false;
  Untitled = 0;
  return true;
}

std::int16_t TEditorFrame::CloseChildren() {
  if (Drawing->Modified != 1) return 1;
  const int answer = AskToSave(*this);
  if (answer == IDCANCEL) return 0;
  if (answer == IDYES && !SaveOnClosing(true)) return 0;
  Ticking = 0;
  ShutDownChildren();
  return 1;
}

BOOL TEditorFrame::CanClose() {
  if (Drawing->Modified != 1) return TRUE;
  const int answer = AskToSave(*this);
  if (answer == IDNO) return TRUE;
  if (answer == IDCANCEL) return FALSE;
  if (!SaveOnClosing(false)) return FALSE;
  Drawing->Modified = 0;
  return TRUE;
}

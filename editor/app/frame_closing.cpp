// The save question: File > Exit and command 122 (CloseChildren), and the
// frame closing from its system menu (CanClose).
#include <cstring>
#include <string>

#include "bwcc/bwcc.h"
#include "editor/app/editor_frame.h"
#include "editor/views/perspective_view.h"
#include "owl/application.h"

int TEditorFrame::AskToSave() {
  const std::string caption = std::string(Options.DrawingName) + " : Drawing has changed";
  return BWCCMessageBox(HWindow, "Do you wish to save?", caption.c_str(), MB_YESNOCANCEL | MB_ICONQUESTION);
}

bool TEditorFrame::SaveOnClosing(bool retitleView) {
  if (Untitled == 1) {
    // Cancelling the name (or the replacing of a file of that name)
    // cancels the close: nothing would be saved.
    std::string name;
    if (!ChooseDrawingFile(true, name)) return false;
    SetDrawingName(name);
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
  // The children stay while a print job draws the view with its printer.
  if (Printing) return 0;
  if (Drawing->Modified != 1) return 1;
  const int answer = AskToSave();
  if (answer == IDCANCEL) return 0;
  if (answer == IDYES && !SaveOnClosing(true)) return 0;
  Ticking = 0;
  ShutDownChildren();
  return 1;
}

BOOL TEditorFrame::CanClose() {
  if (Printing) return FALSE;
  if (Drawing->Modified != 1) return TRUE;
  const int answer = AskToSave();
  if (answer == IDNO) return TRUE;
  if (answer == IDCANCEL) return FALSE;
  if (!SaveOnClosing(false)) return FALSE;
  Drawing->Modified = 0;
  return TRUE;
}

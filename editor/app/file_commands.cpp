// The commands of the File menu, and command 122, which closes the
// drawing's windows after the save question.
#include "editor/app/editor_frame.h"

void TEditorFrame::CMExit(TMessage&) {
  if (CloseChildren() == 1) PostQuitMessage(0);
}

void TEditorFrame::CMCloseDrawing(TMessage&) { CloseChildren(); }

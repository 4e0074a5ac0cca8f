// The commands of the File menu, and command 122, which closes the
// drawing's windows after the save question.
#include "editor/app/editor_frame.h"
#include "editor/app/export_commands.h"

void TEditorFrame::CMExit(TMessage&) {
  if (CloseChildren() == 1) PostQuitMessage(0);
}

void TEditorFrame::CMCloseDrawing(TMessage&) { CloseChildren(); }

namespace {

void Export(TEditorFrame& frame, const editor_app::TExportCommand& command) {
  editor_app::RunExportCommand(command, &frame, *frame.Drawing, [&frame](const char* text) { frame.SetStatusText(1, text); });
}

}  // namespace

void TEditorFrame::CMExportQrt(TMessage&) { Export(*this, editor_app::kExportQrt); }
void TEditorFrame::CMExportPov05(TMessage&) { Export(*this, editor_app::kExportPov05); }
void TEditorFrame::CMExportPov1(TMessage&) { Export(*this, editor_app::kExportPov1); }
void TEditorFrame::CMExportPov2(TMessage&) { Export(*this, editor_app::kExportPov2); }

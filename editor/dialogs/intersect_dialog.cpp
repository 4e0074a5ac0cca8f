#include "editor/dialogs/intersect_dialog.h"

#include "editor/dialogs/dialog_helpers.h"
#include "editor/views/frame_state.h"
#include "editor/views/perspective_view.h"

TIntersectDialog::TIntersectDialog(TEditorFrameState* parent, LPCSTR name) : TDialog(parent, name), Frame(parent) {
  DepthBar = new TScrollBar(this, 101);
}

TIntersectDialog::~TIntersectDialog() = default;

void TIntersectDialog::SetupWindow() {
  TDialog::SetupWindow();
  DepthBar->SetRange(-200, 200);
  DepthBar->SetPosition(editor::dialogs::ScrollPositionOf(Frame->RoomBox.FrontZ));
}

void TIntersectDialog::Scroll(TMessage& msg) {
  if (!editor::dialogs::ScrollActionEnded(msg)) return;
  Frame->RoomBox.FrontZ = DepthBar->GetPosition();
  if (Frame->PerspectiveView) Frame->PerspectiveView->RedrawView();
}

DEFINE_RESPONSE_TABLE(TIntersectDialog, TDialog)
  EV_CHILD(101, Scroll)
END_RESPONSE_TABLE;

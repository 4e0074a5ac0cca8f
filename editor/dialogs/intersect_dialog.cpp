/*
 * Ties one scroll bar to the frame's room box front z. SetupWindow sets the range and starts the
 * bar at the stored depth, and each finished scroll writes the bar's position back and redraws the
 * perspective view if there is one.
 */
#include "editor/dialogs/intersect_dialog.h"

#include "editor/dialogs/dialog_helpers.h"
#include "editor/ids/dialog_ids.h"
#include "editor/views/frame_state.h"
#include "editor/views/perspective_view.h"

TIntersectDialog::TIntersectDialog(TEditorFrameState* parent, LPCSTR name) : TDialog(parent, name), Frame(parent) {
  DepthBar = new TScrollBar(this, IDC_INTERSECT_DEPTH);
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
  EV_CHILD(IDC_INTERSECT_DEPTH, Scroll)
END_RESPONSE_TABLE;

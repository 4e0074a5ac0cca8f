// What the frame does for its children: redraws, status texts, the
// emulated active caption and shutting a child down.
#include "editor/views/frame_state.h"

#include "editor/views/control_panel.h"
#include "editor/views/ortho_views.h"
#include "editor/views/perspective_view.h"
#include "editor/views/status_bar.h"
#include "editor/views/viewer.h"
#include "owl/application.h"
#include "winapi/message_box.h"

// A view that is closed has a null pointer, because ShutDownChild clears it, so only views that
// still exist are redrawn.
void TEditorFrameState::RedrawAllViews() {
  if (PerspectiveView) PerspectiveView->RedrawView();
  if (XYView) XYView->Draw();
  if (ZYView) ZYView->Draw();
  if (ZXView) ZXView->Draw();
}

void TEditorFrameState::RedrawPerspective() {
  if (PerspectiveView) PerspectiveView->RedrawView();
}

void TEditorFrameState::SetStatusText(int field, LPCSTR text) {
  if (!StatusBar) return;
  // Numbers 1 to 3 pick the bar's three statics; any other number sets nothing.
  TStatic* f = field == 1 ? StatusBar->Field1 : field == 2 ? StatusBar->Field2 : field == 3 ? StatusBar->Field3 : nullptr;
  if (f) f->SetText(text);
}

void TEditorFrameState::ActivateChild(TWindowsObject* child) {
  // Both messages are posted, not sent, so the captures repaint after this returns, and the old
  // active child is told first.
  if (ActiveChild && ActiveChild->HWindow) PostMessage(ActiveChild->HWindow, WM_NCACTIVATE, 0, 0);
  if (child->HWindow) PostMessage(child->HWindow, WM_NCACTIVATE, 1, 0);
  ActiveChild = child;
  if (HWND h = child->HWindow) {
    HWND focus = GetFocus();
    // Focus moves only when neither the child nor one of its controls already holds it, so a
    // control that has focus keeps it.
    if (focus != h && !IsChild(h, focus)) SetFocus(h);
  }
}

void TEditorFrameState::ChildClicked(TWindowsObject* child) {
  if (!child || !child->HWindow) return;
  HWND focus = GetFocus();
  const bool focused = focus == child->HWindow || IsChild(child->HWindow, focus);
  // A click on a child that is already active and holds focus sends nothing.
  if (ActiveChild != child || !focused) SendMessage(child->HWindow, WM_CHILDACTIVATE, 0, 0);
}

void TEditorFrameState::ShutDownChild(TWindowsObject* child) {
  if (!child) return;
  // Every pointer to the child is cleared before ShutDownWindow deletes it, so later redraws and
  // status texts never reach the deleted object.
  if (ActiveChild == child) ActiveChild = nullptr;
  if (child == StatusBar) StatusBar = nullptr;
  if (child == ImageViewer) ImageViewer = nullptr;
  if (child == PerspectiveView) PerspectiveView = nullptr;
  if (child == ControlPanel) ControlPanel = nullptr;
  if (child == XYView) XYView = nullptr;
  if (child == ZYView) ZYView = nullptr;
  if (child == ZXView) ZXView = nullptr;
  child->ShutDownWindow();
}

int TEditorFrameState::RunModal(TWindowsObject* dialog) {
  if (TApplication* app = GetApplication()) return app->ExecDialog(dialog);
  // Without an application the dialog runs here and is deleted here; either way the caller must
  // not touch it afterwards.
  const int result = dialog->Execute();
  delete dialog;
  return result;
}

void TEditorFrameState::ChangeDrawing(const std::function<void()>& change) { change(); }

// These return IDCANCEL and never write to their arguments.
int TEditorFrameState::RunMaterialDialog(TAttributes*) { return IDCANCEL; }
int TEditorFrameState::RunResizeDialog(TWindowsObject*, double*) { return IDCANCEL; }
int TEditorFrameState::RunBolTypeDialog(TWindowsObject*, std::int16_t*) { return IDCANCEL; }

// The intersection dialog (template "INTERSECT"): the depth of the plane
// the perspective view draws from, the frame's room box front z, on a
// scroll bar from -200 to 200.  Each completed scroll action moves the
// plane and redraws the view while the dialog is open; OK and Cancel only
// close it.
//
//   TIntersectDialog(frame, "intersect")
#pragma once

#include "owl/controls.h"
#include "owl/dialog.h"

class TEditorFrameState;

class TIntersectDialog : public TDialog {
 public:
  TIntersectDialog(TEditorFrameState* parent, LPCSTR name);
  ~TIntersectDialog() override;

  void SetupWindow() override;
  void Scroll(TMessage& msg);

  TEditorFrameState* Frame;  // not owned
  TScrollBar* DepthBar;

  DECLARE_RESPONSE_TABLE(TIntersectDialog);
};

// The controls panel: the editor's tool palette beside the perspective
// view.  This part holds its window (class, background pattern, the colours
// of its controls, the emulated caption) and its two labelled scroll bars,
// which set the perspective view's depth cursor (zpos) and zoom.
#pragma once

#include <cstdint>

#include "editor/views/frame_state.h"
#include "owl/controls.h"

class TControlPanel : public TWindow {
 public:
  TControlPanel(TEditorFrameState* frame, LPCSTR title);
  ~TControlPanel() override;

  // Unprocessed messages take the default procedure of MDI children, as
  // the panel always did, though it is a plain child of the frame.
  void DefWndProc(TMessage& msg) override;
  // The pattern of BKBrushBmp as background, icon ICON_6 (which the
  // resources lack), no Close command.
  void GetWindowClass(WNDCLASS& wc) override;
  LPSTR GetClassName() override;
  void SetupWindow() override;

  // Light grey behind the text of its controls.
  void WMCtlColor(TMessage& msg);
  void WMChildActivate(TMessage& msg);
  void WMNCActivate(TMessage& msg);
  // After every scroll action on the zpos bar (161): the view's depth and
  // the frame's cursor z become 4 x the position (at least 1).
  void ZposScroll(TMessage& msg);
  // After every scroll action on the zoom bar (160): the view's scale
  // becomes 20 x the position (at least 1), and the view is redrawn.
  void ZoomScroll(TMessage& msg);

  // ---- fields, in declared order ------------------------------------------------
  std::int16_t ConnectFlag = 0;  // 1: revolving sweeps lines into bars
  HMENU Menu = nullptr;          // the frame's menu bar, set by the frame
  // The class's background and its bitmap.  They belong to the registered
  // class, which outlives any one panel, so the panel does not delete them.
  HBRUSH BackgroundBrush = nullptr;
  HBITMAP BackgroundBitmap = nullptr;
  TDrawing* Drawing = nullptr;  // the frame's, set by the frame
  TStatic* ZposLabel;
  TScrollBar* ZposBar;
  TStatic* ZoomLabel;
  TScrollBar* ZoomBar;
  TEditorFrameState* Frame;

  DECLARE_RESPONSE_TABLE(TControlPanel);
};

// The controls panel: the editor's tool palette beside the perspective
// view.  44 bitmap buttons choose the draw type, switch continuous turning,
// the edit mode and the view's shading, depth cursor and sorting, move,
// drop, revolve and resize objects, apply the material and reach six of the
// frame's commands; 8 colour swatches; two labelled scroll bars set the
// view's depth cursor (zpos) and zoom.  Every click of a button ends in
// DispatchButton: a left click reports the button's id, a right click on a
// button that allows it the id + 1000 (editor/ids/panel_ids.h names them).
//   control_panel.cpp   the window, its children and the scroll bars
//   panel_dispatch.cpp  what each button code does
//   panel_buttons.cpp   the button and swatch controls
#pragma once

#include <array>
#include <cstdint>

#include "editor/views/frame_state.h"
#include "editor/views/panel_buttons.h"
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
  // The library's set-up, then the button of the frame's draw type
  // pressed (none for a draw type that has no button).
  void SetupWindow() override;

  // What a button code does: the button's id for a left click, id + 1000
  // for a right click.  The clicked button has flipped its face already.
  virtual void DispatchButton(std::int16_t code);
  // Every draw-type button up.
  virtual void ReleaseDrawTypeButtons();

  // A button or a swatch by its id; 0 for none.
  ControlButtons* Button(int id) const;
  TColorButton* Swatch(int id) const;

  // Light grey behind the text of its controls.
  void WMCtlColor(TMessage& msg);
  void WMChildActivate(TMessage& msg);
  void WMNCActivate(TMessage& msg);
  // After every scroll action on the zpos bar: the view's depth and
  // the frame's cursor z become 4 x the position (at least 1).
  void ZposScroll(TMessage& msg);
  // After every scroll action on the zoom bar: the view's scale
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
  std::array<ControlButtons*, 44> Buttons{};  // in the order of the layout table
  TStatic* ZposLabel;
  TScrollBar* ZposBar;
  TStatic* ZoomLabel;
  TScrollBar* ZoomBar;
  std::array<TColorButton*, 8> Swatches{};  // the current colour first
  TEditorFrameState* Frame;

  DECLARE_RESPONSE_TABLE(TControlPanel);

 private:
  // The parts of DispatchButton.
  void ChooseDrawType(std::int16_t code);
  void ChooseBolType();
  void Turn(std::int16_t code);
  void SwitchEditMode();
  void EditMaterial();
  void Drop(std::int16_t code);
  void Resize(std::int16_t code);
  // Pops the clicked button back up.
  void Release(std::int16_t code);
  void RedrawView();
};

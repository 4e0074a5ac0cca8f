// The two controls the controls panel is built of: a bitmap button that
// toggles on every click and reports it to the panel, and a colour swatch
// that sets the colour of new objects or recolours the selected ones.
#pragma once

#include <cstdint>

#include "owl/controls.h"

class TControlPanel;

class ControlButtons : public TControl {
 public:
  // Loads the faces at once (the window comes with the panel's): the
  // numbered bitmaps id + 1000 (up) and id + 3000 (down), a box saying so
  // for each that the resources lack.
  ControlButtons(TControlPanel* panel, std::int16_t id, LPCSTR title, std::int16_t x, std::int16_t y,
                 std::int16_t width, std::int16_t height, std::int16_t rightClickFlag);
  ~ControlButtons() override;

  LPSTR GetClassName() override;

  // The down face, unless it shows already; nothing is reported.
  void PressButton();
  // The up face, unless it shows already; nothing is reported.
  void ReleaseButton();
  // Takes new faces: bitmaps id + 1000 (up) and id + 3000 (down), a box
  // owned by owner for each missing one.  The button's state stays.
  void LoadFaces(std::int16_t faceId, HWND owner);

  void WMPaint(TMessage& msg) override;
  // The face flips when the mouse button goes down; a left click reports
  // ButtonId, a right click ButtonId + 1000 when the flag allows it.
  void WMLButtonDown(TMessage& msg);
  void WMRButtonDown(TMessage& msg);

  // ---- fields, in declared order ------------------------------------------------
  std::int16_t ButtonId;
  HBITMAP DownFace = nullptr;  // owned
  HBITMAP UpFace = nullptr;    // owned
  TControlPanel* Panel;        // not owned
  std::int16_t RightClickFlag;  // 1: right clicks are reported too
  std::int16_t Pressed = 0;     // 1: the down face shows

  DECLARE_RESPONSE_TABLE(ControlButtons);

 private:
  // The face copied unstretched to (1, 1) of the button.
  void DrawFace(HBITMAP face);
  void Toggle();
};

class TColorButton : public TControl {
 public:
  TColorButton(TControlPanel* panel, std::int16_t id, LPCSTR title, std::int16_t x, std::int16_t y,
               std::int16_t width, std::int16_t height, COLORREF color);

  LPSTR GetClassName() override;

  // The client area filled with Color inside a one-pixel black outline.
  void PaintSwatch();

  void WMPaint(TMessage& msg) override;
  // Edit mode: the colour of new objects (and of the current colour's
  // swatch); Correct mode: the colour of the selected objects.
  void WMLButtonDown(TMessage& msg);
  // The colour dialog, starting on the swatch's colour; OK gives the
  // swatch the chosen one.
  void WMRButtonDown(TMessage& msg);

  // ---- fields, in declared order ------------------------------------------------
  TControlPanel* Panel;  // not owned
  COLORREF Color;

  DECLARE_RESPONSE_TABLE(TColorButton);
};

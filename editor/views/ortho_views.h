// The three orthographic views: the drawing's boxes, rectangles, bars,
// lines and points at one unit per pixel about the centre of the client
// area, a one-pixel cursor, and lines, rectangles and bars dragged in the
// view's own plane at a fixed depth.  One design with other axes:
//   TEditOrthoXY: x across, y down, depth z; a rectangle band for draw
//     types 2 and 3; rectangles cornered (s.a, s.b), (e.a, s.b), ...
//   TEditOrthoZY: z across, y down, depth x; a band for lines only;
//     rectangles cornered (s.a, s.b), (s.a, e.b), ...
//   TEditOrthoZX: x across, z down, depth y; as TEditOrthoZY, and bars
//     drawn before rectangles.
// The views start minimised.
#pragma once

#include <cstdint>

#include "editor/views/drawing_view.h"

class TEditOrtho : public TDrawingView {
 public:
  enum class Axis : std::uint8_t { X, Y, Z };
  struct Design {
    Axis across;  // a: the screen's x
    Axis down;    // b: the screen's y
    Axis depth;
    bool rectangleBand;    // draw types 2 and 3 show a band while dragging
    bool barsFirst;        // bars are drawn before rectangles
    bool rectangleAcross;  // a rectangle's second corner lies across (e.a, s.b)
  };

  TEditOrtho(TEditorFrameState* frame, LPCSTR title, TDrawing* drawing, const Design& design);
  ~TEditOrtho() override;

  void GetWindowClass(WNDCLASS& wc) override;
  // The whole client area anew; nothing while minimised.
  virtual void Draw();

  void WMSize(TMessage& msg) override;
  void WMPaint(TMessage& msg) override;
  void WMChildActivate(TMessage& msg);
  void WMNCActivate(TMessage& msg);
  void WMMouseMove(TMessage& msg);
  void WMLButtonDown(TMessage& msg);
  void WMLButtonUp(TMessage& msg);

  // ---- fields, in declared order ------------------------------------------------
  std::int16_t Iconic = 0;
  TDrawing* Drawing;  // the frame's
  std::int16_t Dragging = 0;
  // The drag's points and the cursor: x and y are client pixels (not
  // centred), z is the view's depth.
  TVector3D StartPoint{};
  TVector3D EndPoint{};
  TVector3D CursorPoint{};
  COLORREF SavedPixel = 0;
  HPEN WhitePen = nullptr;  // owned
  HGDIOBJ OldPen = nullptr;
  RECT ClientRect{};
  HDC ViewDC = nullptr;
  HDC MemDC = nullptr;
  // Whether the one-pixel cursor is on the screen (a redraw takes it away).
  bool CursorShown = false;

  DECLARE_RESPONSE_TABLE(TEditOrtho);

 private:
  double Across(const TVector3D& p) const;
  double Down(const TVector3D& p) const;
  // The drawing's point at (a, b) and depth d of this view.
  TVector3D At(double a, double b, double d) const;
  void Band(int fromA, int fromB, int toA, int toB);
  void BandOutline();

  Design design_;
};

class TEditOrthoXY : public TEditOrtho {
 public:
  TEditOrthoXY(TEditorFrameState* frame, LPCSTR title, TDrawing* drawing);
};

class TEditOrthoZY : public TEditOrtho {
 public:
  TEditOrthoZY(TEditorFrameState* frame, LPCSTR title, TDrawing* drawing);
};

class TEditOrthoZX : public TEditOrtho {
 public:
  TEditOrthoZX(TEditorFrameState* frame, LPCSTR title, TDrawing* drawing);
};

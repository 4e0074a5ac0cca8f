// The perspective edit view: the drawing in perspective inside the dotted
// walls of the room box, composed off screen and shown in one copy, and a
// 3D cursor that follows the mouse with XOR marks on the walls and a
// one-pixel dot, so that moving the mouse never redraws.
#pragma once

#include <cstdint>

#include "editor/views/drawing_view.h"
#include "owl/printer.h"

class TPerspectiveView : public TDrawingView {
 public:
  // The frame passes itself, "Modeler ::" and the drawing name, and its
  // drawing.
  TPerspectiveView(TEditorFrameState* frame, LPCSTR title, TDrawing* drawing);
  ~TPerspectiveView() override;

  // The class that the orthographic views share: icon ICON_2, cursor
  // CURSOR_1, a black background, no Close command.
  void GetWindowClass(WNDCLASS& wc) override;
  void SetupWindow() override;

  // The whole picture anew: walls, then the drawing by kind (or the
  // depth-sorted pass), copied to the window at once.
  virtual void RedrawView();
  // The dot grids of the walls the drawing enables.
  virtual void DrawWalls(HDC dc);
  // Two crossing XOR segments where the cursor (x, y, z) meets each
  // enabled wall; drawing them twice at the same point removes them.
  virtual void DrawCursorMarks(HDC dc, double x, double y, double z);
  // The drawing on a printer's page (or band of it): every shown kind as
  // the view draws it in wireframe, dark on white, centred on the page, the
  // right way up (perspective_print.cpp).
  virtual void DrawForPrint(HDC dc, RECT& rect);
  // The printer selection, when the view has a printer.
  virtual void PrinterSetup();
  // XOR outlines of RubberQuad and RubberTriangle into ViewDC; nothing when
  // a corner lies at or behind the eye.
  virtual void DrawQuadOutline();
  virtual void DrawTriangleOutline();

  void WMSize(TMessage& msg) override;
  void WMPaint(TMessage& msg) override;
  void WMMouseMove(TMessage& msg);
  void WMDestroy(TMessage& msg) override;
  void WMChildActivate(TMessage& msg);
  void WMNCActivate(TMessage& msg);

  // ---- fields, in declared order ------------------------------------------------
  std::int16_t DepthSorted = 0;
  TTriangleObject RubberTriangle{};
  TRectObject RubberQuad{};
  TBoxObject RubberBox{};
  std::int16_t ShowTags = 1;
  std::int16_t ShowRects = 1;
  std::int16_t ShowBars = 1;
  std::int16_t ShowBitmaps = 1;
  std::int16_t ShowLines = 1;
  std::int16_t ShowPoints = 1;
  std::int16_t ShowBoxes = 1;
  std::int16_t ShowBols = 1;
  std::int16_t ShowSelected = 1;  // 0: objects whose Selected is 1 are left out
  std::int16_t ShowLights = 1;
  std::int16_t ShowSolidBoxes = 1;
  std::int16_t ShowTriangles = 1;
  std::int16_t ShowDiscs = 1;
  std::int16_t ClickCount = 0;
  std::int16_t SavedROP2 = 0;
  double RubberRadius = 0;
  std::int16_t LampRange = 500;
  std::int16_t SimLevel = 0;  // 0 plain wireframe, 1 lamp-shaded
  std::int16_t DrawPos = 0;   // 1: the cursor moves in the plane y = PlaneY
  TPrinter* Printer = nullptr;  // owned
  HCURSOR Cursor = nullptr;
  double Scale = 1000;
  double PlaneY = 100;
  HDC ViewDC = nullptr;  // held only while a handler draws
  COLORREF DotColor = 0xFFFFFAC8;
  double CenterX = 0, CenterY = 0;
  double CursorX = 1, CursorY = 1;
  double StartX = 0, StartY = 0, StartZ = 0;
  double ZPos = 10;
  double OldCursorX = 1, OldCursorY = 1, OldCursorZ = 10;
  RECT ClientRect{};
  double EndX = 0, EndY = 0, EndZ = 0;
  double EyeDistance = 1000;
  std::int16_t MarksShown = 0;
  float DotX = 1, DotY = 1;
  float StartScreenX = 0, StartScreenY = 0;
  HPEN WhitePen = nullptr;  // owned
  float ScreenX = 1, ScreenY = 1;
  COLORREF SavedPixel = 1;
  std::int16_t ClientWidth = 0, ClientHeight = 0;
  std::int16_t ButtonDown = 0;
  TDrawing* Drawing;  // the frame's
  // Whether the cursor dot is on the screen: a redraw takes it away, so the
  // next move has no pixel to put back.
  bool DotShown = false;

  DECLARE_RESPONSE_TABLE(TPerspectiveView);

 private:
  // Half the recorded outer size.
  void RecomputeCenter();
  // The XOR outline of count corners along count edges.
  void XorOutline(const TVector3D* corners, int count, const int (*edges)[2], COLORREF color, std::int16_t selected);
  // The values every drawer takes, as this view hands them on.
  struct Viewing;
  Viewing ViewingNow() const;
};

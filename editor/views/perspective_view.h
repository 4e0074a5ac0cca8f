// The perspective edit view: the drawing in perspective inside the dotted
// walls of the room box, composed off screen and shown in one copy, and a
// 3D cursor that follows the mouse with XOR marks on the walls and a
// one-pixel dot, so that moving the mouse never redraws.
//
// Its mouse tools: in Edit mode a left-button gesture (press, moves,
// release) makes an object of the frame's draw type, with XOR feedback of
// it while the button is held; in Correct mode a left press toggles the
// selection of the objects near the cursor; the right button steps objects
// against the cursor's sign on each axis.
//   perspective_view.cpp      the picture, the walls, the cursor
//   perspective_gestures.cpp  press, release, the feedback of a move,
//                             picking and stepping
//   perspective_creation.cpp  what each draw type makes
#pragma once

#include <cstdint>

#include "editor/views/drawing_view.h"
#include "owl/printer.h"

// The draw types that make several objects, or objects of another kind's
// record (the others are the kind codes of scene/records.h).
enum : std::int16_t {
  DRAW_FREEHAND = 10,  // a chain of lines along the mouse's path
  DRAW_SPRAY = 11,     // points sprayed into the depth
  DRAW_CIRCLE = 13,    // a ring of lines
  DRAW_CONE = 15,      // a fan of triangles
};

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
  void WMLButtonDown(TMessage& msg);
  void WMLButtonUp(TMessage& msg);
  void WMRButtonDown(TMessage& msg);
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
  // Whether the outline or the box of this gesture's feedback is on the
  // screen, to be erased by the next move: a gesture starts with none.
  bool RubberShown = false;

  DECLARE_RESPONSE_TABLE(TPerspectiveView);

 private:
  // The viewing values every drawer takes, as this view hands them on
  // (perspective_viewing.h).
  struct Viewing;
  Viewing ViewingNow() const;
  // Half the recorded outer size.
  void RecomputeCenter();
  // A press or a release as a point of the drawing: in the screen's plane
  // at the cursor's depth (drawPos 0), or on the plane y = PlaneY with the
  // window's height less the mouse's as depth (drawPos 1).
  TVector3D MousePoint(std::uint16_t x, std::uint16_t y, std::int16_t drawPos) const;
  // The 3D cursor where the mouse is, by the same two rules (drawPos 1
  // sets the cursor's depth too).
  void PlaceCursor(std::uint16_t x, std::uint16_t y);
  // S onto the screen at the cursor's depth: the anchor, where the dot's
  // place L starts; the rubber circle starts with no radius.
  void SetAnchor();
  // The gesture is over: the button counts as up, the mouse is let go.
  void EndGesture();
  // The XOR feedback of a move while the button is held in Edit mode.
  void Feedback(std::uint16_t mouseY);
  // Whether a draw type's feedback first puts the dot's pixel back.
  bool FeedbackRestoresDot(std::int16_t drawType) const;
  void RestoreDot();
  void ScreenLine(float x1, float y1, float x2, float y2);
  void ScreenRectangle(float qx, float qy);
  void ScreenTriangle(float qx, float qy);
  void CircleFeedback();
  void OutlineFeedback(bool triangle);
  void BoxDepthFeedback(std::int16_t drawType, std::uint16_t mouseY);
  // What the draw type makes, on a press, a move and a release (Edit mode).
  void CreateOnPress(std::uint16_t x, std::uint16_t y);
  void CreateOnMove();
  void CreateOnRelease(std::uint16_t mouseY);
  void CompleteBox(std::int16_t drawType, std::uint16_t mouseY);
  void AddBitmapFromViewer();
  // The Correct mode's press: the selection of what lies near the cursor
  // toggled.
  void Pick();
  // The XOR outline of count corners along count edges.
  void XorOutline(const TVector3D* corners, int count, const int (*edges)[2], COLORREF color, std::int16_t selected);
};

// The perspective view's mouse buttons: the press and the release of a
// left-button gesture, the XOR feedback that a move draws while the button
// is held, the Correct mode's pick and the right button's step.
#include <cmath>

#include "editor/ops/moving.h"
#include "editor/ops/selection.h"
#include "editor/views/drawing_view.h"
#include "editor/views/perspective_view.h"
#include "editor/views/perspective_viewing.h"
#include "editor/views/saturate.h"
#include "winapi/mouse_capture.h"

namespace {

// White; each preview copy of a box gets this colour, so the preview never shows the box's own
// colour.
constexpr COLORREF kRubberBoxColor = 0x00FFFFFF;

int Device(double v) { return editor::views::DeviceCoordinate(v); }

}  // namespace

// In the view's plane the cursor is the mouse relative to the centre and keeps its depth. On the
// DrawPos plane, y is fixed at PlaneY and the depth is the mouse's height above the window's
// bottom edge: with Attr.H 425, a mouse y of 100 gives ZPos 325.
void TPerspectiveView::PlaceCursor(std::uint16_t x, std::uint16_t y) {
  if (DrawPos == 0) {
    CursorX = x - CenterX;
    CursorY = y - CenterY;
  } else {
    CursorY = PlaneY;
    ZPos = std::uint16_t(Attr.H - y);
    CursorX = x - CenterX;
  }
}

// The same mapping as PlaceCursor, but the plane is a parameter and the cursor is left alone, so
// the second press of a box can read a point on the other plane.
TVector3D TPerspectiveView::MousePoint(std::uint16_t x, std::uint16_t y, std::int16_t drawPos) const {
  if (drawPos == 1) return {x - CenterX, PlaneY, double(std::uint16_t(Attr.H - y))};
  return {x - CenterX, y - CenterY, ZPos};
}

// Projects S at the current ZPos, not StartZ, to give the screen anchor that line, rectangle and
// circle feedback start from; Scale 500, EyeDistance 500, ZPos 0 and StartX 100 put it 100 pixels
// right of CenterX. The dot and the rubber radius are reset to the anchor, so the first move's
// erase step draws a shape collapsed onto it rather than a stale one.
void TPerspectiveView::SetAnchor() {
  RubberRadius = 0;
  const float sx = float(StartX), sy = float(StartY);
  const float qx = float(Scale * sx / (EyeDistance + ZPos)), qy = float(Scale * sy / (EyeDistance + ZPos));
  StartScreenX = float(CenterX + qx);
  StartScreenY = float(CenterY + qy);
  DotX = StartScreenX;
  DotY = StartScreenY;
}

void TPerspectiveView::WMLButtonDown(TMessage& msg) {
  Frame->ChildClicked(this);
  // A press while a gesture is under way is not looked at.
  if (ButtonDown != 0) return;
  const auto [x, y] = editor::views::ClientMouse(HWindow, msg.LParam);
  // S is taken on the plane in use; CreateOnPress may replace it for the second press of a box.
  const TVector3D s = MousePoint(x, y, DrawPos);
  StartX = s.x, StartY = s.y, StartZ = s.z;
  // SetAnchor reads StartX and StartY, so it must follow them.
  SetAnchor();
  ButtonDown = 1;
  // The first move of this gesture then has no outline or box preview to erase.
  RubberShown = false;
  // The gesture holds the mouse, so that its release reaches this view
  // wherever the button comes up.
  SetCapture(HWindow);
  // Outside Edit mode the press picks at the cursor the last move placed, not at the press point.
  if (Frame->EditMode == kEditMode) CreateOnPress(x, y);
  else Pick();
}

// Releases the capture only while this window holds it, since the tag press ends the gesture
// before its release arrives and the release ends it again.
void TPerspectiveView::EndGesture() {
  ButtonDown = 0;
  if (GetCapture() == HWindow) ReleaseCapture();
}

void TPerspectiveView::WMLButtonUp(TMessage& msg) {
  // MousePoint reads CenterX and CenterY, so the centre is brought up to date first.
  RecomputeCenter();
  EndGesture();
  const auto [x, y] = editor::views::ClientMouse(HWindow, msg.LParam);
  const TVector3D e = MousePoint(x, y, DrawPos);
  EndX = e.x, EndY = e.y, EndZ = e.z;
  // The release's y gives a box its depth when the box is completed.
  if (Frame->EditMode == kEditMode) CreateOnRelease(y);
  // Redrawing every view also wipes the XOR feedback the moves left.
  Frame->RedrawAllViews();
}

void TPerspectiveView::WMRButtonDown(TMessage& msg) {
  Frame->ChildClicked(this);
  // The cursor as a move would place it, on the centre of the last move.
  PlaceCursor(LOWORD(msg.LParam), HIWORD(msg.LParam));
  Frame->ChangeDrawing([&] { StepObjectsInward(CursorX, CursorY, ZPos, Drawing, Frame->EditMode); });
  Frame->RedrawAllViews();
}

void TPerspectiveView::Pick() {
  // A tolerance beyond the 16-bit range is clamped: 40000 becomes 32767.
  const std::int16_t tol = Saturate<std::int16_t>(Frame->Options.PickTolerance);
  const double x = CursorX, y = CursorY, z = ZPos;
  TDrawing& d = *Drawing;
  // Each kind is tried in turn, so one click can toggle objects of several kinds; the sum only
  // decides whether anything needs redrawing.
  int toggled = 0;
  Frame->ChangeDrawing([&] {
    toggled += PickDiscs(d.DiscList, d.DiscCount, x, y, z, tol);
    toggled += PickTriangles(d.TriangleList, d.TriangleCount, x, y, z, tol);
    toggled += PickLines(d.LinesList, d.LinesCount, x, y, z, tol);
    toggled += PickRects(d.RectList, d.RectCount, x, y, z, tol);
    toggled += PickBars(d.BarList, d.BarCount, x, y, z, tol);
    toggled += PickBoxes(d.BoxList, d.BoxCount, x, y, z, tol);
    toggled += PickBoxes(d.SolidBoxList, d.SolidBoxCount, x, y, z, tol);
    toggled += PickPoints(d.PointList, d.PointCount, x, y, z, tol);
    toggled += PickBitmaps(d.BitmapList, d.BitmapCount, x, y, z, tol);
    toggled += PickTags(d.TagList, d.TagCount, x, y, z, tol);
  });
  if (toggled != 0) Frame->RedrawAllViews();
}

// ---- feedback ----------------------------------------------------------------------

bool TPerspectiveView::FeedbackRestoresDot(std::int16_t drawType) const {
  // True for the draw types whose feedback is XOR lines on the screen. For a box it is true only
  // while its face is being drawn, since the depth phase draws a whole lit box instead.
  switch (drawType) {
    case DRAW_LINES:
    case DRAW_RECT:
    case DRAW_BAR:
    case DRAW_BITMAP:
    case DRAW_TRIANGLE:
    case DRAW_CONE:
    case DRAW_FREEHAND:
      return true;
    case DRAW_BOX:
    case DRAW_SOLIDBOX:
      return ClickCount == 0;
    default:
      return false;
  }
}

void TPerspectiveView::RestoreDot() {
  // SavedPixel doubles as the flag: clearing it makes any later call in the same gesture do
  // nothing.
  if (SavedPixel == 0) return;
  if (DotShown) SetPixel(ViewDC, Device(DotX), Device(DotY), SavedPixel);
  SavedPixel = 0;
  DotShown = false;
}

void TPerspectiveView::ScreenLine(float x1, float y1, float x2, float y2) {
  // LineDDA hands each pixel and the view's context to the frame's XOR callback; with no callback,
  // no line is drawn.
  if (!Frame->XorLineInstance) return;
  LineDDA(Device(x1), Device(y1), Device(x2), Device(y2), reinterpret_cast<LINEDDAPROC>(Frame->XorLineInstance),
          reinterpret_cast<LPARAM>(ViewDC));
}

// Drawing the same rectangle twice under XOR leaves the screen as it was, which is how Feedback
// erases the last one.
void TPerspectiveView::ScreenRectangle(float qx, float qy) {
  const float ax = StartScreenX, ay = StartScreenY;
  ScreenLine(ax, ay, ax, qy);
  ScreenLine(ax, ay, qx, ay);
  ScreenLine(ax, qy, qx, qy);
  ScreenLine(qx, ay, qx, qy);
}

void TPerspectiveView::ScreenTriangle(float qx, float qy) {
  // Q and its mirror M about the vertical through the anchor.
  const float ax = StartScreenX, ay = StartScreenY, mx = 2 * ax - qx;
  ScreenLine(ax, ay, qx, qy);
  ScreenLine(ax, ay, mx, qy);
  ScreenLine(qx, qy, mx, qy);
}

void TPerspectiveView::CircleFeedback() {
  // With the XOR pen and a hollow brush, the erase pass redraws only the previous circle's
  // outline.
  SavedROP2 = std::int16_t(SetROP2(ViewDC, R2_XORPEN));
  HGDIOBJ oldBrush = SelectObject(ViewDC, GetStockObject(NULL_BRUSH));
  const double ax = StartScreenX, ay = StartScreenY;
  auto circle = [&](double r) { Ellipse(ViewDC, Device(ax - r), Device(ay - r), Device(ax + r), Device(ay + r)); };
  circle(RubberRadius);
  // The radius is the screen distance from the anchor to the projected cursor: anchor (200, 150)
  // and cursor (230, 190) give 50.
  const double dx = ax - ScreenX, dy = ay - ScreenY;
  const double radius = std::sqrt(dx * dx + dy * dy);
  circle(radius);
  RubberRadius = radius;
  SelectObject(ViewDC, oldBrush);
  SetROP2(ViewDC, SavedROP2);
}

void TPerspectiveView::OutlineFeedback(bool triangle) {
  // The corners C, (Sx, Cy, Sz), S (and C again for the quadrilateral);
  // the first move of a gesture has no outline of its own to erase.
  const TVector3D c{CursorX, CursorY, ZPos}, s{StartX, StartY, StartZ}, side{StartX, CursorY, StartZ};
  if (triangle) {
    // The old outline is erased from the corners it was drawn with, so this must come before they
    // are replaced.
    if (RubberShown) DrawTriangleOutline();
    RubberTriangle.Corner[0] = c, RubberTriangle.Corner[1] = side, RubberTriangle.Corner[2] = s;
    DrawTriangleOutline();
  } else {
    if (RubberShown) DrawQuadOutline();
    RubberQuad.Corner[0] = c, RubberQuad.Corner[1] = side, RubberQuad.Corner[2] = s, RubberQuad.Corner[3] = c;
    DrawQuadOutline();
  }
  RubberShown = true;
}

void TPerspectiveView::BoxDepthFeedback(std::int16_t drawType, std::uint16_t mouseY) {
  // The last box of the kind with its back face at the mouse's depth; an
  // empty list has no box to show.
  const bool solid = drawType == DRAW_SOLIDBOX;
  const std::int32_t count = solid ? Drawing->SolidBoxCount : Drawing->BoxCount;
  if (count < 1) return;
  const TBoxObject& last = *(solid ? Drawing->SolidBoxList : Drawing->BoxList)[count];
  const Viewing v = ViewingNow();
  auto draw = [&](const TBoxObject& box) {
    v.Lit(solid ? editor::views::DrawSolidBox3D : editor::views::DrawBox3D, ViewDC, box);
  };
  SavedROP2 = std::int16_t(SetROP2(ViewDC, R2_XORPEN));
  // In the same order, the previous preview is erased before RubberBox is overwritten.
  if (RubberShown) draw(RubberBox);
  RubberBox = last;
  // The depth is worked out as CompleteBox does in the view's plane, so the preview matches the
  // box the release makes there.
  const double depth = std::uint16_t(Attr.H - mouseY);
  for (int k = 0; k < 4; ++k) RubberBox.Corner[k + 4] = {RubberBox.Corner[k].x, RubberBox.Corner[k].y, depth};
  RubberBox.Color = kRubberBoxColor;
  draw(RubberBox);
  RubberShown = true;
  SetROP2(ViewDC, SavedROP2);
}

void TPerspectiveView::Feedback(std::uint16_t mouseY) {
  const std::int16_t type = Frame->Options.DrawType;
  // DotX and DotY hold the last move's projected cursor, or the anchor on the first move.
  const float lx = DotX, ly = DotY, px = ScreenX, py = ScreenY;
  // Each shape goes first where the last move drew it, which erases it.
  auto rectangles = [&] { ScreenRectangle(lx, ly), ScreenRectangle(px, py); };
  switch (type) {
    case DRAW_LINES:
      ScreenLine(StartScreenX, StartScreenY, lx, ly);
      ScreenLine(StartScreenX, StartScreenY, px, py);
      break;
    case DRAW_RECT:
      // On the DrawPos plane the outline is drawn through the 3D projection; in the view's plane,
      // screen rectangles suffice.
      if (DrawPos == 1) OutlineFeedback(false);
      else rectangles();
      break;
    case DRAW_BAR:
    case DRAW_BITMAP:
      rectangles();
      break;
    case DRAW_BOX:
    case DRAW_SOLIDBOX:
      // A nonzero ClickCount means the front face exists and the move now chooses its depth.
      if (ClickCount != 0) BoxDepthFeedback(type, mouseY);
      else if (DrawPos == 1) OutlineFeedback(false);
      else rectangles();
      break;
    case DRAW_LIGHT:
    case DRAW_BOL:
    case DRAW_CIRCLE:
    case DRAW_DISC:
      CircleFeedback();
      break;
    case DRAW_TRIANGLE:
    case DRAW_CONE:
      if (DrawPos == 1) {
        OutlineFeedback(true);
      } else {
        ScreenTriangle(lx, ly);
        ScreenTriangle(px, py);
      }
      break;
    case DRAW_POINT:
    case DRAW_FREEHAND:
      // Points and freehand lines go straight into the drawing on each move instead of leaving
      // feedback.
      CreateOnMove();
      break;
    default:
      break;
  }
}

// The perspective view: its window class, the composed picture, the walls,
// the 3D cursor and the outlines of objects being placed.
#include "editor/views/perspective_view.h"

#include <cstdio>

#include "editor/views/covered_records.h"
#include "editor/views/depth_sorted.h"
#include "editor/views/perspective_viewing.h"
#include "editor/views/wire_drawers.h"
#include "winapi/cursors.h"
#include "winapi/resources.h"

namespace {

constexpr COLORREF kCursorMarkColor = 0x000A0AFF;  // red 255, green 10, blue 10

// The walls' loop counters are 16-bit numbers in the old code: they start at
// the room-box value cut to a whole number, inside that range, and stop at
// its end instead of wrapping, so an odd room box can only make the grid
// smaller.
constexpr int kCounterMin = -32768;
constexpr int kCounterMax = 32767;
int CounterStart(double v) {
  const int whole = views::DeviceCoordinate(v);
  return whole < kCounterMin ? kCounterMin : whole > kCounterMax ? kCounterMax : whole;
}
template <class Body>
void Count(double from, double to, int step, bool inclusive, Body body) {
  for (int k = CounterStart(from); k <= kCounterMax && (inclusive ? k <= to : k < to); k += step) body(k);
}

// A coordinate as the status text shows it: cut to a 16-bit number.
int Status16(double v) { return std::int16_t(views::DeviceCoordinate(v)); }

}  // namespace

TPerspectiveView::TPerspectiveView(TEditorFrameState* frame, LPCSTR title, TDrawing* drawing)
    : TDrawingView(frame, title), Drawing(drawing) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  Attr.ExStyle = WS_EX_NOPARENTNOTIFY;
  Attr.X = 1;
  Attr.Y = 20;
  Attr.W = 550;
  Attr.H = 425;
  RubberTriangle.Color = 0x00FFFFFF;
  RubberQuad.Color = 0x00FFFFFF;
  WhitePen = CreatePen(PS_SOLID, 1, 0xFFFFFFFF);
  Printer = new TPrinter;
}

TPerspectiveView::~TPerspectiveView() {
  if (Cursor) DestroyCursor(Cursor);
  delete Printer;
  if (WhitePen) DeleteObject(WhitePen);
}

void TPerspectiveView::GetWindowClass(WNDCLASS& wc) {
  TDrawingView::GetWindowClass(wc);
  wc.hIcon = LoadIcon(platform::ProgramInstance(), "ICON_2");
  Cursor = LoadCursor(platform::ProgramInstance(), "CURSOR_1");
  wc.hCursor = Cursor;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_NOCLOSE;
}

void TPerspectiveView::SetupWindow() { TDrawingView::SetupWindow(); }

void TPerspectiveView::RecomputeCenter() {
  CenterX = Attr.W / 2;
  CenterY = Attr.H / 2;
}

TPerspectiveView::Viewing TPerspectiveView::ViewingNow() const {
  return {Scale,
          EyeDistance,
          std::int16_t(CenterX),
          std::int16_t(CenterY),
          Frame->RoomBox.FrontZ,
          SimLevel,
          std::int16_t(Drawing->LightCount),
          Drawing->LightList,
          std::uint16_t(LampRange)};
}

void TPerspectiveView::RedrawView() {
  if (!HWindow) return;
  MarksShown = 0;
  DotShown = false;
  GetClientRect(HWindow, &ClientRect);
  ClientWidth = std::int16_t(ClientRect.right - ClientRect.left);
  ClientHeight = std::int16_t(ClientRect.bottom - ClientRect.top);
  ViewDC = GetDC(HWindow);
  HDC mem = CreateCompatibleDC(ViewDC);
  HBITMAP picture = CreateCompatibleBitmap(ViewDC, ClientWidth, ClientHeight);
  HGDIOBJ oldBitmap = SelectObject(mem, picture);
  BitBlt(mem, 0, 0, ClientWidth, ClientHeight, nullptr, 0, 0, BLACKNESS);
  RecomputeCenter();
  DrawWalls(mem);

  const Viewing v = ViewingNow();
  const TDrawing& d = *Drawing;
  if (DepthSorted != 0) {
    views::DrawDepthSorted(d, mem, v.scale, v.eye, v.cx, v.cy, v.nearZ, ShowSelected, SimLevel, LampRange);
  } else {
    // Kind by kind; later kinds paint over earlier ones, points last.
    const views::DrawnRecords drawn{{ShowTags == 1, ShowBols == 1, ShowDiscs == 1, ShowLights == 1, ShowBars == 1,
                                     ShowBitmaps == 1, ShowLines == 1, ShowRects == 1, ShowTriangles == 1,
                                     ShowSolidBoxes == 1, ShowBoxes == 1, ShowPoints == 1},
                                    ShowSelected == 1};
    // The records beneath the tags, as many as are shown.
    const std::int32_t counts[] = {d.BolCount,      d.DiscCount,  d.LightCount, d.BarCount,
                                   d.BitmapCount,   d.LinesCount, d.RectCount,  d.TriangleCount,
                                   d.SolidBoxCount, d.BoxCount,   d.PointCount};
    std::int64_t records = 0;
    for (int k = 0; k < 11; ++k) records += drawn.kinds[k + 1] ? counts[k] : 0;
    views::DrawShownRecords(mem, d, drawn, {v.scale, v.eye, v.cx, v.cy, v.nearZ}, v.level, v.lampCount, v.lamps,
                            v.lampRange, views::ComposesBeneath(records, ClientWidth, ClientHeight));
  }

  BitBlt(ViewDC, 0, 0, ClientWidth, ClientHeight, mem, 0, 0, SRCCOPY);
  SelectObject(mem, oldBitmap);
  DeleteObject(picture);
  DeleteDC(mem);
  ReleaseDC(HWindow, ViewDC);
  ViewDC = nullptr;
}

void TPerspectiveView::DrawWalls(HDC dc) {
  const Viewing v = ViewingNow();
  const TWalls& w = Drawing->Walls;
  const TRoomBox& room = Frame->RoomBox;
  if (w.UseFloor == 1 || w.UseSky == 1) {
    Count(room.FrontZ, room.BackZ, 30, true, [&](int z) {
      Count(room.LeftX, room.RightX, 15, true, [&](int x) {
        if (w.UseSky == 1) v.Dot(dc, x, room.TopY, z, w.SkyColor);
        if (w.UseFloor == 1) v.Dot(dc, x, room.FloorY, z, w.FloorColor);
      });
    });
  }
  if (w.UseLeft == 1 || w.UseRight == 1) {
    Count(room.FrontZ, room.BackZ, 30, true, [&](int z) {
      Count(room.TopY, room.FloorY, 15, true, [&](int y) {
        if (w.UseLeft == 1) v.Dot(dc, room.LeftX, y, z, w.LeftColor);
        if (w.UseRight == 1) v.Dot(dc, room.RightX, y, z, w.RightColor);
      });
    });
  }
  if (w.UseBack == 1) {
    Count(room.LeftX, room.RightX, 15, false, [&](int x) {
      Count(room.TopY, room.FloorY, 15, false, [&](int y) { v.Dot(dc, x, y, room.BackZ + 3, w.BackColor); });
    });
  }
}

void TPerspectiveView::DrawCursorMarks(HDC dc, double x, double y, double z) {
  const int oldMode = SetROP2(ViewDC, R2_XORPEN);
  const Viewing v = ViewingNow();
  const TWalls& w = Drawing->Walls;
  const TRoomBox& room = Frame->RoomBox;
  if (w.UseBack == 1) {
    const double back = room.BackZ + 3;
    v.Line(dc, {x - 5, y - 5, back}, {x + 5, y + 5, back}, kCursorMarkColor);
    v.Line(dc, {x + 5, y - 5, back}, {x - 5, y + 5, back}, kCursorMarkColor);
  }
  // Pairs (y, z) on the side walls, (x, z) on the floor and the sky.
  for (const auto& [use, wallX] : {std::pair{w.UseLeft, room.LeftX}, std::pair{w.UseRight, room.RightX}}) {
    if (use != 1) continue;
    v.Line(dc, {wallX, y - 10, z - 10}, {wallX, y + 10, z + 10}, kCursorMarkColor);
    v.Line(dc, {wallX, y - 10, z + 10}, {wallX, y + 10, z - 10}, kCursorMarkColor);
  }
  for (const auto& [use, wallY] : {std::pair{w.UseFloor, room.FloorY}, std::pair{w.UseSky, room.TopY}}) {
    if (use != 1) continue;
    v.Line(dc, {x - 10, wallY, z - 10}, {x + 10, wallY, z + 10}, kCursorMarkColor);
    v.Line(dc, {x - 10, wallY, z + 10}, {x + 10, wallY, z - 10}, kCursorMarkColor);
  }
  SetROP2(ViewDC, oldMode);
}

void TPerspectiveView::XorOutline(const TVector3D* corners, int count, const int (*edges)[2], COLORREF color,
                                  std::int16_t selected) {
  // Nothing at all when a corner lies at or behind the eye.
  for (int k = 0; k < count; ++k)
    if (!(corners[k].z + EyeDistance > 0)) return;
  const int oldMode = SetROP2(ViewDC, R2_XORPEN);
  const Viewing v = ViewingNow();
  for (int k = 0; k < count; ++k) {
    TLineObject line{};
    line.Start = corners[edges[k][0]];
    line.End = corners[edges[k][1]];
    line.Color = color;
    line.Selected = selected;
    views::DrawLine3D(ViewDC, line, v.scale, v.eye, v.cx, v.cy, v.nearZ, v.level, v.lampCount, v.lamps, v.lampRange);
  }
  SetROP2(ViewDC, oldMode);
}

void TPerspectiveView::DrawQuadOutline() {
  static constexpr int kEdges[4][2] = {{0, 1}, {2, 1}, {3, 2}, {3, 0}};
  XorOutline(RubberQuad.Corner, 4, kEdges, RubberQuad.Color, RubberQuad.Selected);
}

void TPerspectiveView::DrawTriangleOutline() {
  static constexpr int kEdges[3][2] = {{0, 1}, {2, 1}, {0, 2}};
  XorOutline(RubberTriangle.Corner, 3, kEdges, RubberTriangle.Color, RubberTriangle.Selected);
}

void TPerspectiveView::WMMouseMove(TMessage& msg) {
  // Step 1: the centre and the window's context with the white pen.
  RecomputeCenter();
  ViewDC = GetDC(HWindow);
  HGDIOBJ oldPen = SelectObject(ViewDC, WhitePen);

  // Step 2: the cursor, in the view's plane or (DrawPos) on the plane
  // y = PlaneY with the mouse's height as depth.
  const auto [mouseX, mouseY] = views::ClientMouse(HWindow, msg.LParam);
  PlaceCursor(mouseX, mouseY);

  // Step 3: where the cursor projects.
  ScreenX = float(CursorX / (EyeDistance + ZPos) * Scale + CenterX);
  ScreenY = float(CursorY / (EyeDistance + ZPos) * Scale + CenterY);

  // The dot set last goes first, so that neither it nor the marks under it
  // leave a trace.  A gesture's feedback puts it back once, and only for
  // the draw types whose feedback is lines (a dot that covered black stays
  // until the release redraws).
  const bool feedback = ButtonDown == 1 && Frame->EditMode == kEditMode;
  if (ButtonDown != 1) {
    if (DotShown) SetPixel(ViewDC, views::DeviceCoordinate(DotX), views::DeviceCoordinate(DotY), SavedPixel);
  } else if (feedback && FeedbackRestoresDot(Frame->Options.DrawType)) {
    RestoreDot();
  }

  // Step 4: the wall marks move from the old cursor to the new one.
  if (MarksShown != 1) {
    MarksShown = 1;
    OldCursorX = CursorX, OldCursorY = CursorY, OldCursorZ = ZPos;
    DrawCursorMarks(ViewDC, OldCursorX, OldCursorY, OldCursorZ);
  }
  DrawCursorMarks(ViewDC, OldCursorX, OldCursorY, OldCursorZ);
  OldCursorX = CursorX, OldCursorY = CursorY, OldCursorZ = ZPos;
  DrawCursorMarks(ViewDC, CursorX, CursorY, ZPos);

  // Step 5: the frame's cursor point and the status text.
  Frame->CursorPoint = {CursorX, CursorY, ZPos};
  char text[64];
  std::snprintf(text, sizeof text, "x:%d y:%d z:%d", Status16(CursorX), Status16(CursorY), Status16(ZPos));
  Frame->SetStatusText(1, text);

  // Step 6: the dot, or the feedback of a gesture under way (nothing in
  // Correct mode).
  if (ButtonDown != 1) {
    const int x = views::DeviceCoordinate(ScreenX), y = views::DeviceCoordinate(ScreenY);
    SavedPixel = GetPixel(ViewDC, x, y);
    SetPixel(ViewDC, x, y, DotColor);
    DotShown = true;
  } else if (feedback) {
    Feedback(mouseY);
  }

  // Step 7.
  SelectObject(ViewDC, oldPen);
  ReleaseDC(HWindow, ViewDC);
  ViewDC = nullptr;
  DotX = ScreenX;
  DotY = ScreenY;
}

void TPerspectiveView::WMSize(TMessage& msg) {
  TDrawingView::WMSize(msg);
  if (HWindow && IsZoomed(HWindow)) views::FillFrame(*this, *Frame);
}

void TPerspectiveView::WMPaint(TMessage& msg) {
  TDrawingView::WMPaint(msg);
  RedrawView();
}

void TPerspectiveView::WMDestroy(TMessage& msg) {
  if (WhitePen) DeleteObject(WhitePen);
  WhitePen = nullptr;
  TDrawingView::WMDestroy(msg);
}

void TPerspectiveView::WMChildActivate(TMessage&) { Frame->ActivateChild(this); }

void TPerspectiveView::WMNCActivate(TMessage& msg) { DefWndProc(msg); }

DEFINE_RESPONSE_TABLE(TPerspectiveView, TDrawingView)
  EV_MESSAGE(WM_SIZE, WMSize)
  EV_MESSAGE(WM_PAINT, WMPaint)
  EV_MESSAGE(WM_MOUSEMOVE, WMMouseMove)
  EV_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown)
  EV_MESSAGE(WM_LBUTTONUP, WMLButtonUp)
  EV_MESSAGE(WM_RBUTTONDOWN, WMRButtonDown)
  EV_MESSAGE(WM_DESTROY, WMDestroy)
  EV_MESSAGE(WM_CHILDACTIVATE, WMChildActivate)
  EV_MESSAGE(WM_NCACTIVATE, WMNCActivate)
END_RESPONSE_TABLE;

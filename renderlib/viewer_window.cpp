// The Viewer window.
#include "renderlib/viewer_window.h"

#include "renderlib/preview.h"
#include "renderlib/ray_math.h"
#include "winapi/gdi.h"

using namespace renderlib;

// A paint redraws the whole scene, and a child activation becomes a posted non-client activation
// that the default procedure handles.
DEFINE_RESPONSE_TABLE(TViewerWindow, TWindow)
  EV_MESSAGE(WM_PAINT, WMPaint)
  EV_MESSAGE(WM_CHILDACTIVATE, WMChildActivate)
  EV_MESSAGE(WM_NCACTIVATE, WMNCActivate)
END_RESPONSE_TABLE;

TViewerWindow::TViewerWindow(TWindowsObject* parent, LPCSTR title, std::int16_t drawMode, double zNear,
                             double zFar, double xMin, double xMax, double yMin, double yMax,
                             std::int32_t pointCount, std::int32_t rectCount, std::int32_t barCount,
                             std::int32_t linesCount, std::int32_t boxCount, std::int32_t bolCount,
                             std::int32_t bitmapCount, std::int32_t tagCount, std::int32_t lightCount,
                             std::int32_t solidBoxCount, std::int32_t triangleCount, std::int32_t discCount,
                             double lampRange, double scale, double eyeDistance, TLineObject** linesList,
                             TRectObject** rectList, TBarObject** barList, TPointObject** pointList,
                             TBitmapObject** bitmapList, TBoxObject** boxList, TBoxObject** solidBoxList,
                             TBolObject** bolList, TTagObject** tagList, TBolObject** lightList,
                             TTriangleObject** triangleList, TDiscObject** discList, TWalls walls)
    : TWindow(parent, title),
      Walls(walls),
      DrawMode(drawMode),
      ViewFrame{zNear, zFar, xMin, xMax, yMin, yMax},
      PointCount(pointCount),
      RectCount(rectCount),
      BarCount(barCount),
      LinesCount(linesCount),
      BoxCount(boxCount),
      BolCount(bolCount),
      BitmapCount(bitmapCount),
      TagCount(tagCount),
      LightCount(lightCount),
      SolidBoxCount(solidBoxCount),
      TriangleCount(triangleCount),
      DiscCount(discCount),
      LampRange(lampRange),
      Scale(scale),
      EyeDistance(eyeDistance),
      LinesList(linesList),
      RectList(rectList),
      BarList(barList),
      PointList(pointList),
      BitmapList(bitmapList),
      BoxList(boxList),
      SolidBoxList(solidBoxList),
      BolList(bolList),
      TagList(tagList),
      LightList(lightList),
      TriangleList(triangleList),
      DiscList(discList) {
  // The window starts 350 by 300 pixels at (1, 20) as a sizable pop-up with caption, system menu
  // and minimize and maximize boxes; WS_EX_NOPARENTNOTIFY keeps its creation and destruction from
  // sending WM_PARENTNOTIFY to the parent.
  Attr.X = 1;
  Attr.Y = 20;
  Attr.W = 350;
  Attr.H = 300;
  Attr.ExStyle = WS_EX_NOPARENTNOTIFY;
  Attr.Style = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
               WS_MAXIMIZEBOX;
}

void TViewerWindow::SetupWindow() { TWindow::SetupWindow(); }

void TViewerWindow::WMPaint(TMessage& msg) {
  // The base handler runs first; DrawScene then draws through its own device context from GetDC.
  TWindow::WMPaint(msg);
  DrawScene();
}

// Posting defers the message until this activation is handled; TRUE asks for the caption to be
// drawn active.
void TViewerWindow::WMChildActivate(TMessage&) { PostMessage(HWindow, WM_NCACTIVATE, TRUE, 0); }

// The default procedure draws the caption in the state that wParam gives.
void TViewerWindow::WMNCActivate(TMessage& msg) { DefWndProc(msg); }

namespace {

// Every record of a list, 1 to count, through its drawer.
template <typename T, typename Draw>
void Each(T** list, std::int32_t count, Draw draw) {
  // A null list draws nothing, whatever its count. Slot 0 is never drawn, because the lists are
  // one based, and null slots between 1 and count are skipped.
  if (!list) return;
  for (std::int32_t i = 1; i <= count; ++i)
    if (list[i]) draw(*list[i]);
}

}  // namespace

void TViewerWindow::DrawScene() {
  // Before the window exists there is no client area to draw into.
  if (!HWindow) return;
  RECT client;
  GetClientRect(HWindow, &client);
  // GetClientRect gives left and top as 0, so right and bottom are the width and height.
  const int w = client.right, h = client.bottom;
  HDC dc = GetDC(HWindow);
  HDC mem = CreateCompatibleDC(dc);
  // The bitmap is made compatible with the window's DC, not the memory DC, which starts with a 1
  // by 1 monochrome bitmap and would give a monochrome picture.
  HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
  // The displaced bitmap is kept so that it can be selected back in before this one is deleted,
  // because GDI will not delete a bitmap that is still selected.
  HGDIOBJ displaced = SelectObject(mem, bitmap);
  PatBlt(mem, 0, 0, w, h, BLACKNESS);

  // The drawers centre the projection on the client area: a 340 by 280 client gives cx 170 and cy
  // 140.
  const std::int16_t cx = std::int16_t(w / 2), cy = std::int16_t(h / 2);
  const double nearZ = ViewFrame[0];
  // The record drawers get the lamp range as 16 bits, truncated first: 70000.9 becomes 70000 and
  // then 4464. The walls get LampRange unconverted.
  const std::int16_t lamps = std::int16_t(LightCount);
  const std::uint16_t range = std::uint16_t(TruncateToInt32(LampRange));
  const double s = Scale, e = EyeDistance;
  const std::int16_t m = DrawMode;
  // The walls go first, so every record paints over them.
  DrawWalls3D(mem, Walls, ViewFrame[0], ViewFrame[1], ViewFrame[2], ViewFrame[3], ViewFrame[4], ViewFrame[5], s, e,
              cx, cy, m, lamps, LightList, LampRange);
  Each(DiscList, DiscCount, [&](const TDiscObject& r) { DrawDisc3D(mem, r, s, e, cx, cy, nearZ, m, lamps, LightList, range); });
  Each(TagList, TagCount, [&](const TTagObject& r) { DrawTag3D(mem, r, s, e, cx, cy, nearZ); });
  Each(BolList, BolCount, [&](const TBolObject& r) { DrawBol3D(mem, r, s, e, cx, cy, nearZ, m, lamps, LightList, range); });
  // The lamps themselves are drawn from LightList, which also lights the other kinds through the
  // lamps argument.
  Each(LightList, LightCount, [&](const TBolObject& r) { DrawLamp3D(mem, r, s, e, cx, cy, nearZ); });
  Each(BarList, BarCount, [&](const TBarObject& r) { DrawBar3D(mem, r, s, e, cx, cy, nearZ, m, lamps, LightList, range); });
  Each(TriangleList, TriangleCount,
       [&](const TTriangleObject& r) { DrawTriangle3D(mem, r, s, e, cx, cy, nearZ, m, lamps, LightList, range); });
  Each(BitmapList, BitmapCount,
       [&](const TBitmapObject& r) { DrawPicture3D(mem, r, s, e, cx, cy, nearZ, m, lamps, LightList, range); });
  Each(LinesList, LinesCount, [&](const TLineObject& r) { DrawLine3D(mem, r, s, e, cx, cy, nearZ, m, lamps, LightList, range); });
  Each(RectList, RectCount, [&](const TRectObject& r) { DrawRectangle3D(mem, r, s, e, cx, cy, nearZ, m, lamps, LightList, range); });
  Each(BoxList, BoxCount, [&](const TBoxObject& r) { DrawBox3D(mem, r, s, e, cx, cy, nearZ, m, lamps, LightList, range); });
  Each(SolidBoxList, SolidBoxCount,
       [&](const TBoxObject& r) { DrawSolidBox3D(mem, r, s, e, cx, cy, nearZ, m, lamps, LightList, range); });
  Each(PointList, PointCount, [&](const TPointObject& r) { DrawPoint3D(mem, r, s, e, cx, cy, nearZ, m, lamps, LightList, range); });

  // The finished picture reaches the window in one copy, so the window never shows a scene that is
  // only half drawn.
  BitBlt(dc, 0, 0, w, h, mem, 0, 0, SRCCOPY);
  // Cleanup runs in reverse order: restore the displaced bitmap, delete ours, drop the memory DC,
  // and release the window DC last.
  SelectObject(mem, displaced);
  DeleteObject(bitmap);
  DeleteDC(mem);
  ReleaseDC(HWindow, dc);
}

/*
 * Paints a texture bitmap into the control with GDI, one pixel at a time. WMPaint draws the
 * default control and then the picture, and SetPicture repaints as soon as it stores the pointer.
 * PaintPicture does nothing before the window exists or while no bitmap is set.
 */
#include "editor/dialogs/bitmap_control.h"

#include "scene/records.h"
#include "winapi/gdi.h"
#include "winapi/window.h"

TBitmapControl::TBitmapControl(TWindowsObject* parent, int resourceId) : TControl(parent, resourceId) {}

TBitmapControl::~TBitmapControl() = default;

LPSTR TBitmapControl::GetClassName() { return const_cast<LPSTR>("Bitmap Control"); }

void TBitmapControl::WMPaint(TMessage& msg) {
  TControl::WMPaint(msg);
  PaintPicture();
}

void TBitmapControl::SetPicture(const TBitmapObject* bitmap) {
  Bitmap = bitmap;
  PaintPicture();
}

void TBitmapControl::PaintPicture() {
  if (!HWindow || !Bitmap) return;
  RECT r;
  GetWindowRect(HWindow, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  const TBitmapObject& b = *Bitmap;
  HDC dc = GetDC(HWindow);
  if (b.Width <= 0 || b.Height <= 0 || !b.Columns) {
    PatBlt(dc, 0, 0, w, h, BLACKNESS);
  } else if (w < b.Width || h < b.Height) {
    // Integer steps: a bitmap 300 wide in a 100-wide control gives stepX 3; one 150 wide gives 1,
    // so its top left shows unscaled; a direction in which the bitmap is smaller gives 0.
    const int stepX = b.Width / w, stepY = b.Height / h;
    for (int y = 1; y <= h - 2; ++y)
      for (int x = 1; x <= w - 2; ++x) SetPixel(dc, x, y, b.Columns[x * stepX][y * stepY]);
  } else {
    PatBlt(dc, 0, 0, w, h, BLACKNESS);
    for (int y = 1; y <= b.Height - 2; ++y)
      for (int x = 1; x <= b.Width - 2; ++x) SetPixel(dc, x, y, b.Columns[x][y]);
  }
  ReleaseDC(HWindow, dc);
}

// The status bar's fields and background.
#include "editor/views/status_bar.h"

#include "winapi/gdi.h"
#include "winapi/resources.h"

namespace {

// The size of each field's text buffer, used both as the fields' limit and as WMPaint's read
// buffer.
constexpr WORD kFieldText = 100;  // 99 characters and the end
constexpr int kEnd = 10;          // the width of each end and of a separator

}  // namespace

StatBar::StatBar(TWindowsObject* parent, int x, int y, int w, int h) : TWindow(parent, "status") {
  Attr.X = x;
  Attr.Y = y;
  Attr.W = w;
  Attr.H = h;
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER;
  // Three fields 125 by 15 pixels at x 3, 203 and 360, clear of the separators PaintBackground
  // draws at 140 and 340.
  Field1 = new TStatic(this, 101, "Ready 1", 3, 3, 125, 15, kFieldText);
  Field2 = new TStatic(this, 102, "Ready 2", 203, 3, 125, 15, kFieldText);
  Field3 = new TStatic(this, 103, "Ready 3", 360, 3, 125, 15, kFieldText);
}

// The fields are children of the bar, which the library deletes with it.
StatBar::~StatBar() = default;

void StatBar::GetWindowClass(WNDCLASS& wc) {
  TWindow::GetWindowClass(wc);
  wc.style |= CS_BYTEALIGNWINDOW | CS_HREDRAW | CS_VREDRAW;
  // No background brush: the class erases nothing, and PaintBackground covers the whole strip
  // instead.
  wc.hbrBackground = nullptr;
}

LPSTR StatBar::GetClassName() { return const_cast<LPSTR>("vr_daxel->statusbar"); }

void StatBar::SetupWindow() {
  TWindow::SetupWindow();
  Field1->SetText("Ready 1");
  Field2->SetText("");
  Field3->SetText("");
}

void StatBar::PaintBackground() {
  if (!HWindow) return;
  // Both bitmaps are loaded anew on every paint and deleted before returning, so the fields are
  // null between calls.
  Bitmap1 = LoadBitmap(platform::ProgramInstance(), "Bitmap_1");
  Bitmap2 = LoadBitmap(platform::ProgramInstance(), "Bitmap_2");
  HDC dc = GetDC(HWindow);
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ kept = SelectObject(mem, Bitmap1);
  const int w = Attr.W;
  // The ends come from Bitmap_1's columns 0 to 9 and 54 to 63; its columns 10 to 49 stretch over
  // the middle, so a bar 500 wide gets them over x 10 to 489.
  BitBlt(dc, 0, 0, kEnd, 20, mem, 0, 0, SRCCOPY);
  BitBlt(dc, w - kEnd, 0, kEnd, 20, mem, 54, 0, SRCCOPY);
  StretchBlt(dc, kEnd, 0, w - 2 * kEnd, 20, mem, kEnd, 0, 40, 20, SRCCOPY);
  SelectObject(mem, Bitmap2);
  BitBlt(dc, 140, 0, kEnd, 20, mem, 0, 0, SRCCOPY);
  BitBlt(dc, 340, 0, kEnd, 20, mem, 0, 0, SRCCOPY);
  // The old bitmap goes back into the memory context first, since GDI does not delete a bitmap
  // still selected into one.
  SelectObject(mem, kept);
  DeleteObject(Bitmap1);
  DeleteObject(Bitmap2);
  Bitmap1 = Bitmap2 = nullptr;
  DeleteDC(mem);
  ReleaseDC(HWindow, dc);
}

void StatBar::WMPaint(TMessage& msg) {
  TWindow::WMPaint(msg);
  PaintBackground();
  // The fields repaint over the new background.
  for (TStatic* field : {Field1, Field2, Field3}) {
    char text[kFieldText];
    field->GetText(text, sizeof text);
    field->SetText(text);
  }
}

DEFINE_RESPONSE_TABLE(StatBar, TWindow)
  EV_MESSAGE(WM_PAINT, WMPaint)
END_RESPONSE_TABLE;

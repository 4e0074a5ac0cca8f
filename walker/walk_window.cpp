// walker's main window: the File menu, the keys and the double-buffered
// wireframe.
#include "walker/walk_window.h"

#include <cstring>
#include <functional>
#include <iterator>
#include <string>

#include "editor/views/covered_records.h"
#include "editor/views/wire_drawers.h"
#include "renderlib/preview.h"
#include "renderlib/slice_loader.h"
#include "walker/walking.h"
#include "winapi/gdi.h"
#include "winapi/keys.h"

namespace walker {

namespace {

// A picture's outline with the library's rectangle drawer, its segments
// through the walker's own line routine.
void PictureOutline(HDC dc, TRectObject rect, double scale, double eye, std::int16_t cx, std::int16_t cy,
                    double nearZ, std::int16_t, std::int16_t, TBolObject**, std::uint16_t) {
  TWalkLines lines(dc, scale, eye, cx, cy, nearZ);
  lines.Start(rect.Color, rect.Selected);
  renderlib::DrawRectangle3D(rect, lines);
}

// Each record of the list as draw draws it: in order, or, when the picture
// is composed beneath, from the last back leaving out those painted over.
template <class Record, class Draw>
void EachRecord(HDC dc, bool beneath, const views::wire::Projection& projection, std::int16_t level, Record** list,
                std::int32_t count, Draw draw) {
  if (beneath) {
    const auto every = [](const Record&) { return true; };
    views::DrawBeneath(dc, list, count, projection, level, every, draw);
    return;
  }
  for (std::int32_t i = 1; i <= count; ++i) draw(*list[i]);
}

// The letter a key without a character stands for; 0 for any other key.
char LetterOfKey(WPARAM virtualKey) {
  switch (virtualKey) {
    case VK_UP: return 'H';
    case VK_DOWN: return 'P';
    case VK_LEFT: return 'K';
    case VK_RIGHT: return 'M';
    case VK_CLEAR:    // keypad 5 with Num Lock off
    case VK_NUMPAD5:  // and with it on
      return 'L';
    default: return 0;
  }
}

}  // namespace

TWalkFileDialog::TWalkFileDialog(TWindowsObject* parent, LPSTR path, std::size_t pathSize)
    : TFileDialog(parent, SD_FILEOPEN, path, pathSize) {
  Extension = "*.3d";
}

TWalkWindow::TWalkWindow(TWindowsObject* parent, LPCSTR title) : TWindow(parent, title) {
  Attr.Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  Attr.X = 1;
  Attr.Y = 20;
  Attr.W = 326;
  Attr.H = 300;
  AssignMenu("MENU_1");
}

TWalkWindow::~TWalkWindow() {
  if (Loaded == 1) FreeDrawing();
  Loaded = 0;
}

DEFINE_RESPONSE_TABLE(TWalkWindow, TWindow)
  EV_MESSAGE(WM_CHAR, WMChar)
  EV_MESSAGE(WM_KEYDOWN, WMKeyDown)
  EV_COMMAND(CM_FILEOPEN, CMFileOpen)
  EV_COMMAND(CM_EXIT, CMExit)
END_RESPONSE_TABLE;

LPSTR TWalkWindow::GetClassName() { return const_cast<LPSTR>("Walker"); }

void TWalkWindow::SetupWindow() { TWindow::SetupWindow(); }

// ---- the File menu -------------------------------------------------------------------

void TWalkWindow::CMFileOpen(TMessage&) {
  char path[kFileNameSize] = "*.3d";
  if (GetApplication()->ExecDialog(new TWalkFileDialog(this, path, sizeof path)) != IDOK) return;
  if (Loaded == 1) {
    FreeDrawing();
    Loaded = 0;
  }
  SetCaption("trace");
  std::strcpy(FileName, path);
  if (LoadDrawing()) {
    Loaded = 1;
    SetCaption((std::string("trace :: ") + path).c_str());
  }
  // The desktop's dialog leaves nothing of ours to repaint, so the new
  // drawing, or the empty view after a failure, is shown here.
  RedrawView();
}

void TWalkWindow::CMExit(TMessage&) { PostQuitMessage(0); }

std::int16_t TWalkWindow::LoadDrawing() {
  Drawing = slice::LoadDrawing(FileName, HWindow);
  return Drawing ? 1 : 0;
}

void TWalkWindow::FreeDrawing() { Drawing.reset(); }

// ---- keys ----------------------------------------------------------------------------

void TWalkWindow::WMChar(TMessage& msg) { Walk(char(msg.WParam)); }

void TWalkWindow::WMKeyDown(TMessage& msg) {
  if (const char letter = LetterOfKey(msg.WParam)) Walk(letter);
  else DefWndProc(msg);
}

void TWalkWindow::Walk(char key) {
  HDC dc = GetDC(HWindow);
  TextOut(dc, 1, 1, &key, 1);
  ReleaseDC(HWindow, dc);

  if (TDrawing* d = Drawing.get()) {
    auto turn = [d](TRotateObjects& rotate, double c1, double c2, double angle) {
      rotate(d->LinesList, d->RectList, d->BarList, d->PointList, d->BitmapList, d->BolList, d->BoxList,
             d->SolidBoxList, d->TagList, d->LightList, d->TriangleList, d->LightCount, d->TagCount, d->LinesCount,
             d->RectCount, d->BarCount, d->PointCount, d->BitmapCount, d->BolCount, d->BoxCount, d->SolidBoxCount,
             d->TriangleCount, c1, c2, angle);
    };
    switch (key) {
      case 'H': turn(RotateObjectsZY, ViewerZ, ViewerY, kTurnAngle); break;
      case 'P': turn(RotateObjectsZY, ViewerZ, ViewerY, -kTurnAngle); break;
      case 'K': turn(RotateObjectsZX, ViewerZ, ViewerX, kTurnAngle); break;
      case 'M': turn(RotateObjectsZX, ViewerZ, ViewerX, -kTurnAngle); break;
      case 'L': MoveForward(kStep); break;
      default: break;
    }
  }
  RedrawView();
}

void TWalkWindow::MoveForward(double step) {
  if (Drawing) MoveObjectsForward(*Drawing, step);
}

// ---- the view -------------------------------------------------------------------------

void TWalkWindow::WMPaint(TMessage& msg) {
  TWindow::WMPaint(msg);
  RedrawView();
}

void TWalkWindow::RedrawView() {
  RECT client;
  GetClientRect(HWindow, &client);
  const int w = client.right, h = client.bottom;
  // A minimised window has nothing to show.
  if (w <= 0 || h <= 0) return;
  HDC window = GetDC(HWindow);
  HDC dc = CreateCompatibleDC(window);
  HBITMAP picture = CreateCompatibleBitmap(window, w, h);
  HGDIOBJ old = SelectObject(dc, picture);
  BitBlt(dc, 0, 0, w, h, nullptr, 0, 0, BLACKNESS);

  // The centre follows the outer size the class library keeps, which a
  // maximised window leaves as it was.
  CenterX = std::int16_t(Attr.W / 2);
  CenterY = std::int16_t(Attr.H / 2);

  if (const TDrawing* d = Drawing.get()) {
    const double s = ViewScale, e = EyeDistance, n = ViewerZ;
    const std::int16_t cx = CenterX, cy = CenterY, mode = ShadingMode;
    const std::int16_t lamps = std::int16_t(d->LightCount);
    TBolObject** lampList = d->LightList;
    const std::uint16_t range = std::uint16_t(LampRange);
    // The edge drawers hand each record's segments to the walker's line
    // routine, a record at a time.
    TWalkLines lines(dc, s, e, cx, cy, n);
    for (std::int32_t i = 1; i <= d->TagCount; ++i) views::DrawTag3D(dc, *d->TagList[i], s, e, cx, cy, n);
    // The other kinds each over those before it: in order, or composed
    // from the last back, each record beneath those after it, leaving out
    // those that would paint nothing that shows.
    const views::wire::Projection projection{s, e, cx, cy, n};
    const std::int64_t records = std::int64_t(d->BolCount) + d->LightCount + d->BarCount + d->BitmapCount +
                                 d->LinesCount + d->RectCount + d->TriangleCount + d->SolidBoxCount + d->BoxCount +
                                 d->PointCount;
    const bool beneath =
        views::ComposesBeneath(records, w, h) && views::DrawsBeneath(dc) && platform::BeginDrawingBeneath(dc);
    const auto kind = [&](auto** list, std::int32_t count, auto edges) -> std::function<void()> {
      return [&, list, count, edges] {
        EachRecord(dc, beneath, projection, 0, list, count, [&](const auto& r) {
          lines.Start(r.Color, r.Selected);
          edges(r);
        });
        lines.End();
      };
    };
    const std::function<void()> kinds[] = {
        kind(d->BolList, d->BolCount, [&](const TBolObject& r) { renderlib::DrawBol3D(r, n, lines); }),
        kind(d->LightList, d->LightCount, [&](const TBolObject& r) { renderlib::DrawLamp3D(r, n, lines); }),
        kind(d->BarList, d->BarCount, [&](const TBarObject& r) { renderlib::DrawBar3D(r, lines); }),
        [&] {
          EachRecord(dc, beneath, projection, mode, d->BitmapList, d->BitmapCount, [&](const TBitmapObject& r) {
            views::DrawPicture3D(dc, r, s, e, cx, cy, n, mode, lamps, lampList, range, PictureOutline);
          });
        },
        kind(d->LinesList, d->LinesCount, [&](const TLineObject& r) { lines.Segment(r.Start, r.End); }),
        kind(d->RectList, d->RectCount, [&](const TRectObject& r) { renderlib::DrawRectangle3D(r, lines); }),
        kind(d->TriangleList, d->TriangleCount, [&](const TTriangleObject& r) { renderlib::DrawTriangle3D(r, lines); }),
        kind(d->SolidBoxList, d->SolidBoxCount, [&](const TBoxObject& r) { renderlib::DrawSolidBox3D(r, lines); }),
        kind(d->BoxList, d->BoxCount, [&](const TBoxObject& r) { renderlib::DrawBox3D(r, lines); }),
        [&] {
          EachRecord(dc, beneath, projection, mode, d->PointList, d->PointCount, [&](const TPointObject& r) {
            views::DrawPoint3D(dc, r, s, e, cx, cy, n, mode, lamps, lampList, range);
          });
        },
    };
    if (beneath) {
      for (auto k = std::rbegin(kinds); k != std::rend(kinds); ++k) (*k)();
      platform::EndDrawingBeneath(dc);
    } else {
      for (const auto& k : kinds) k();
    }
  }

  BitBlt(window, 0, 0, w, h, dc, 0, 0, SRCCOPY);
  SelectObject(dc, old);
  DeleteObject(picture);
  DeleteDC(dc);
  ReleaseDC(HWindow, window);
}

// ---- the application --------------------------------------------------------------------

void TWalkApp::InitMainWindow() { MainWindow = new TWalkWindow(nullptr, "daxel walk"); }

}  // namespace walker

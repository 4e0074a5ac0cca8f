// The perspective view on paper: every shown kind in the view's projection,
// in inverted colours, centred on the page; and the printer selection.
#include <vector>

#include "editor/views/editor_printout.h"
#include "editor/views/perspective_view.h"
#include "editor/views/wire_drawers.h"

namespace {

// Each of red, green and blue as 256 less itself, modulo 256: black stays
// black and white becomes a near black (1, 1, 1).
COLORREF Inverted(COLORREF c) {
  const auto inv = [](BYTE v) { return BYTE((256 - v) & 0xFF); };
  return RGB(inv(GetRValue(c)), inv(GetGValue(c)), inv(GetBValue(c)));
}

// The page's logical y grows upwards while the drawers put larger y lower
// down, as on the screen: drawn from copies turned over in y, the paper
// shows the picture the right way up.
void Flip(TVector3D& v) { v.y = -v.y; }
template <std::size_t N>
void Flip(TVector3D (&vs)[N]) {
  for (TVector3D& v : vs) Flip(v);
}
void Flip(TTriangleObject& t) { Flip(t.Normal), Flip(t.Edge1), Flip(t.Edge2), Flip(t.Edge3), Flip(t.Edge4), Flip(t.Corner); }
void Flip(TTagObject& t) { Flip(t.Position); }
void Flip(TBolObject& b) { Flip(b.Center); }
void Flip(TDiscObject& d) { Flip(d.Center), Flip(d.Normal), Flip(d.Rim); }
void Flip(TBarObject& b) { Flip(b.Normal), Flip(b.Edge1), Flip(b.Edge2), Flip(b.Corner); }
void Flip(TBitmapObject& b) { Flip(b.Normal), Flip(b.Edge1), Flip(b.Edge2), Flip(b.Corner); }
void Flip(TLineObject& l) { Flip(l.Direction), Flip(l.Start), Flip(l.End); }
void Flip(TBoxObject& b) { Flip(b.Corner), Flip(b.Edge), Flip(b.FaceNormal); }
void Flip(TRectObject& r) { Flip(r.Corner); }
void Flip(TPointObject& p) { Flip(p.Position); }

}  // namespace

void TEditorPrintout::PrintPage(HDC dc, WORD, POINT, LPRECT rect, WORD) {
  if (Frame && Frame->PerspectiveView && rect) Frame->PerspectiveView->DrawForPrint(dc, *rect);
}

void TPerspectiveView::DrawForPrint(HDC dc, RECT&) {
  const int saved = SaveDC(dc);
  SetMapMode(dc, MM_LOENGLISH);
  // The centre of the whole page in hundredths of an inch, whatever the
  // printer's resolution and whatever band is drawn.
  ClientWidth = std::int16_t(GetDeviceCaps(dc, HORZRES) * 100 / GetDeviceCaps(dc, LOGPIXELSX));
  ClientHeight = std::int16_t(GetDeviceCaps(dc, VERTRES) * 100 / GetDeviceCaps(dc, LOGPIXELSY));
  const std::int16_t cx = std::int16_t(ClientWidth / 2), cy = std::int16_t(-(ClientHeight / 2));
  const TDrawing& d = *Drawing;
  const double nearZ = Frame->RoomBox.FrontZ;

  // The lamps, turned over like everything else, light the copies.
  std::vector<TBolObject> lamps(std::size_t(d.LightCount) + 1);
  std::vector<TBolObject*> lampList(lamps.size(), nullptr);
  for (std::int32_t i = 1; i <= d.LightCount; ++i) {
    lamps[std::size_t(i)] = *d.LightList[i];
    Flip(lamps[std::size_t(i)]);
    lampList[std::size_t(i)] = &lamps[std::size_t(i)];
  }
  const auto lampCount = std::int16_t(d.LightCount);
  const auto range = std::uint16_t(LampRange);

  // Each record is drawn from a copy in its inverted colour: the drawing's
  // own records never change, whatever reads them between two bands.
  const auto kind = [&](std::int16_t shown, auto** list, std::int32_t count, bool coloured, auto draw) {
    if (shown != 1) return;
    for (std::int32_t i = 1; i <= count; ++i) {
      auto copy = *list[i];
      if constexpr (requires { copy.Color; })
        if (coloured) copy.Color = Inverted(copy.Color);
      Flip(copy);
      draw(copy);
    }
  };
  const auto lit = [&](auto drawer) {
    return [&, drawer](const auto& r) {
      drawer(dc, r, Scale, EyeDistance, cx, cy, nearZ, SimLevel, lampCount, lampList.data(), range);
    };
  };
  kind(ShowTriangles, d.TriangleList, d.TriangleCount, true, lit(editor::views::DrawTriangle3D));
  kind(ShowTags, d.TagList, d.TagCount, false,
       [&](const TTagObject& t) { editor::views::DrawTag3D(dc, t, Scale, EyeDistance, cx, cy, nearZ); });
  kind(ShowLights, d.LightList, d.LightCount, true,
       [&](const TBolObject& l) { editor::views::DrawLamp3D(dc, l, Scale, EyeDistance, cx, cy, nearZ); });
  kind(ShowBols, d.BolList, d.BolCount, true, lit(editor::views::DrawBol3D));
  kind(ShowDiscs, d.DiscList, d.DiscCount, true, lit(editor::views::DrawDisc3D));
  kind(ShowBars, d.BarList, d.BarCount, true, lit(editor::views::DrawBar3D));
  kind(ShowBitmaps, d.BitmapList, d.BitmapCount, false, lit([](auto&&... a) { editor::views::DrawPicture3D(a...); }));
  kind(ShowLines, d.LinesList, d.LinesCount, true, lit(editor::views::DrawLine3D));
  kind(ShowBoxes, d.BoxList, d.BoxCount, true, lit(editor::views::DrawBox3D));
  kind(ShowSolidBoxes, d.SolidBoxList, d.SolidBoxCount, true, lit(editor::views::DrawSolidBox3D));
  kind(ShowRects, d.RectList, d.RectCount, true, lit(editor::views::DrawRectangle3D));
  kind(ShowPoints, d.PointList, d.PointCount, true, lit(editor::views::DrawPoint3D));
  RestoreDC(dc, saved);
}

void TPerspectiveView::PrinterSetup() {
  if (Printer) Printer->Setup(this);
}

// The orthographic views: their picture, the one-pixel cursor, the rubber
// band of a drag and the object a drag makes.
#include "editor/views/ortho_views.h"

#include "bwcc/bwcc.h"
#include "editor/views/wire_drawers.h"
#include "winapi/mouse_capture.h"
#include "winapi/resources.h"

namespace {

// Colour of the cursor pixel and of WhitePen; a COLORREF keeps red, green and blue in its low
// three bytes, so all three at 0xFF give white.
constexpr COLORREF kWhite = 0x00FFFFFF;
// A box's twelve edges: corners 0 to 3 and 4 to 7 are two faces walked in order, and corner i of
// the first face joins corner i + 4 of the second.
constexpr int kBoxEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                  {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
constexpr int kRectEdges[4][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
// A bar is its outline plus the two diagonals 0–2 and 1–3, so it shows as a rectangle with a
// cross.
constexpr int kBarEdges[6][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 2}, {1, 3}};

// Returns the member of p that an axis names, as a reference so that At can write it; any axis but
// X and Y gives z.
double& Coordinate(TVector3D& p, TEditOrtho::Axis axis) {
  return axis == TEditOrtho::Axis::X ? p.x : axis == TEditOrtho::Axis::Y ? p.y : p.z;
}
double Coordinate(const TVector3D& p, TEditOrtho::Axis axis) {
  return axis == TEditOrtho::Axis::X ? p.x : axis == TEditOrtho::Axis::Y ? p.y : p.z;
}

}  // namespace

TEditOrtho::TEditOrtho(TEditorFrameState* frame, LPCSTR title, TDrawing* drawing, const Design& design)
    : TDrawingView(frame, title), Drawing(drawing), design_(design) {
  Attr.Style = WS_CHILD | WS_MINIMIZE | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX |
               WS_MAXIMIZEBOX;
  Attr.X = 350;
  Attr.Y = 272;
  Attr.W = 350;
  Attr.H = 210;
  WhitePen = CreatePen(PS_SOLID, 1, kWhite);
  // The depth is the frame's cursor point when the view is made; later
  // cursor moves do not reach it.
  CursorPoint.z = Coordinate(frame->CursorPoint, design.depth);
}

TEditOrtho::~TEditOrtho() {
  if (WhitePen) DeleteObject(WhitePen);
}

void TEditOrtho::GetWindowClass(WNDCLASS& wc) {
  TDrawingView::GetWindowClass(wc);
  wc.hIcon = LoadIcon(platform::ProgramInstance(), "ICON_2");
  wc.style |= CS_NOCLOSE;
}

double TEditOrtho::Across(const TVector3D& p) const { return Coordinate(p, design_.across); }
double TEditOrtho::Down(const TVector3D& p) const { return Coordinate(p, design_.down); }

// Inverse of Across and Down: each of the design's three axes takes one argument, which fills the
// whole point because every design below names three different axes. For the ZY view At(5, 7, 2)
// is (2, 7, 5).
TVector3D TEditOrtho::At(double a, double b, double d) const {
  TVector3D p{};
  Coordinate(p, design_.across) = a;
  Coordinate(p, design_.down) = b;
  Coordinate(p, design_.depth) = d;
  return p;
}

// Builds the whole picture in a memory bitmap and copies it to the window in one BitBlt; where
// things overlap the later one wins, so points, drawn last, lie on top.
void TEditOrtho::Draw() {
  if (Iconic == 1 || !HWindow) return;
  GetClientRect(HWindow, &ClientRect);
  const int w = ClientRect.right - ClientRect.left, h = ClientRect.bottom - ClientRect.top;
  ViewDC = GetDC(HWindow);
  MemDC = CreateCompatibleDC(ViewDC);
  HBITMAP picture = CreateCompatibleBitmap(ViewDC, w, h);
  HGDIOBJ oldBitmap = SelectObject(MemDC, picture);
  BitBlt(MemDC, 0, 0, w, h, nullptr, 0, 0, BLACKNESS);
  HGDIOBJ viewPen = SelectObject(MemDC, WhitePen);
  // Integer division comes before the conversion, as in WMLButtonUp, so a drag lands where it is
  // drawn: a client 351 pixels wide gives 175 in both.
  const double cx = w / 2, cy = h / 2;

  // Drawing units are pixels offset from the client centre: with cx = 175 and cy = 105, a point
  // across 10 and down -10 lands at about (185, 95).
  auto device = [&](const TVector3D& p) {
    return POINT{editor::views::DeviceCoordinate(cx + Across(p)), editor::views::DeviceCoordinate(cy + Down(p))};
  };
  // Draws each pair of corner indices as one line in a temporary pen of the object's colour;
  // OldPen holds WhitePen meanwhile, and the temporary pen is deleted only after it is deselected.
  auto edges = [&](const TVector3D* corners, const auto& pairs, COLORREF color) {
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    OldPen = SelectObject(MemDC, pen);
    for (const auto& e : pairs) {
      const POINT a = device(corners[e[0]]), b = device(corners[e[1]]);
      MoveTo(MemDC, a.x, a.y);
      LineTo(MemDC, b.x, b.y);
    }
    SelectObject(MemDC, OldPen);
    DeleteObject(pen);
  };
  const TDrawing& d = *Drawing;
  // Lists run from index 1 to their count, so slot 0 is never drawn; empty slots are skipped.
  for (std::int32_t i = 1; i <= d.BoxCount; ++i)
    if (d.BoxList[i]) edges(d.BoxList[i]->Corner, kBoxEdges, d.BoxList[i]->Color);
  auto rects = [&] {
    for (std::int32_t i = 1; i <= d.RectCount; ++i)
      if (d.RectList[i]) edges(d.RectList[i]->Corner, kRectEdges, d.RectList[i]->Color);
  };
  auto bars = [&] {
    for (std::int32_t i = 1; i <= d.BarCount; ++i)
      if (d.BarList[i]) edges(d.BarList[i]->Corner, kBarEdges, d.BarList[i]->Color);
  };
  if (design_.barsFirst) bars(), rects();
  else rects(), bars();
  for (std::int32_t i = 1; i <= d.LinesCount; ++i) {
    const TLineObject* l = d.LinesList[i];
    if (!l) continue;
    const TVector3D ends[2] = {l->Start, l->End};
    const int segment[1][2] = {{0, 1}};
    edges(ends, segment, l->Color);
  }
  for (std::int32_t i = 1; i <= d.PointCount; ++i)
    if (const TPointObject* p = d.PointList[i]) {
      const POINT at = device(p->Position);
      SetPixel(MemDC, at.x, at.y, p->Color);
    }

  BitBlt(ViewDC, 0, 0, w, h, MemDC, 0, 0, SRCCOPY);
  SelectObject(MemDC, viewPen);
  SelectObject(MemDC, oldBitmap);
  DeleteObject(picture);
  DeleteDC(MemDC);
  MemDC = nullptr;
  ReleaseDC(HWindow, ViewDC);
  ViewDC = nullptr;
  // The new picture covered the cursor pixel, so the next mouse move must not put SavedPixel back
  // over it.
  CursorShown = false;
}

// LineDDA hands each pixel of the segment to the frame's callback together with ViewDC, so this
// works only while WMMouseMove holds a DC.
void TEditOrtho::Band(int fromA, int fromB, int toA, int toB) {
  if (!Frame->XorLineInstance) return;
  LineDDA(fromA, fromB, toA, toB, reinterpret_cast<LINEDDAPROC>(Frame->XorLineInstance),
          reinterpret_cast<LPARAM>(ViewDC));
}

// With start (10, 20) and end (50, 60), the four sides run (10, 20)–(10, 60), (10, 60)–(50, 60),
// (50, 60)–(50, 20) and (50, 20)–(10, 20).
void TEditOrtho::BandOutline() {
  const int sa = editor::views::DeviceCoordinate(StartPoint.x), sb = editor::views::DeviceCoordinate(StartPoint.y);
  const int ea = editor::views::DeviceCoordinate(EndPoint.x), eb = editor::views::DeviceCoordinate(EndPoint.y);
  Band(sa, sb, sa, eb);
  Band(sa, eb, ea, eb);
  Band(ea, eb, ea, sb);
  Band(ea, sb, sa, sb);
}

void TEditOrtho::WMMouseMove(TMessage& msg) {
  const auto [x, y] = editor::views::ClientMouse(HWindow, msg.LParam);
  ViewDC = GetDC(HWindow);
  const std::int16_t drawType = Frame->Options.DrawType;
  // Outside a drag the cursor follows the mouse: the old spot gets its saved colour back, and the
  // new spot's colour is saved before it is painted white.
  if (Dragging != 1) {
    if (CursorShown)
      SetPixel(ViewDC, editor::views::DeviceCoordinate(CursorPoint.x), editor::views::DeviceCoordinate(CursorPoint.y),
               SavedPixel);
    CursorPoint.x = x;
    CursorPoint.y = y;
    SavedPixel = GetPixel(ViewDC, x, y);
    SetPixel(ViewDC, x, y, kWhite);
    CursorShown = true;
  } else if (drawType == DRAW_LINES) {
    // The band drawn before goes, the new one comes.
    auto line = [&] {
      Band(editor::views::DeviceCoordinate(StartPoint.x), editor::views::DeviceCoordinate(StartPoint.y),
           editor::views::DeviceCoordinate(EndPoint.x), editor::views::DeviceCoordinate(EndPoint.y));
    };
    line();
    EndPoint.x = x, EndPoint.y = y;
    line();
  } else if (design_.rectangleBand && (drawType == DRAW_RECT || drawType == DRAW_BAR)) {
    BandOutline();
    EndPoint.x = x, EndPoint.y = y;
    BandOutline();
  }
  ReleaseDC(HWindow, ViewDC);
  ViewDC = nullptr;
}

void TEditOrtho::WMLButtonDown(TMessage& msg) {
  Frame->ChildClicked(this);
  Dragging = 1;
  const auto [x, y] = editor::views::ClientMouse(HWindow, msg.LParam);
  // The press keeps client pixels for the band and the view's depth as z; EndPoint starts equal to
  // it, so the first band the mouse move redraws is the empty one from the press point to itself.
  StartPoint = {double(x), double(y), CursorPoint.z};
  EndPoint = StartPoint;
  // The drag holds the mouse, so that its release reaches this view
  // wherever the button comes up.
  SetCapture(HWindow);
}

void TEditOrtho::WMLButtonUp(TMessage& msg) {
  // A release with no press in this view (the button went down elsewhere)
  // makes nothing.
  if (Dragging != 1) return;
  Dragging = 0;
  if (GetCapture() == HWindow) ReleaseCapture();
  const auto [x, y] = editor::views::ClientMouse(HWindow, msg.LParam);
  EndPoint = {double(x), double(y), CursorPoint.z};
  // Screen positions become drawing coordinates about the client centre,
  // the centre the picture is drawn about.
  GetClientRect(HWindow, &ClientRect);
  // A 350 by 210 client gives mx = 175 and my = 105; a press at (185, 95) then gives sa = 10 and
  // sb = -10, which the XY view turns into (10, -10, depth).
  const int mx = (ClientRect.right - ClientRect.left) / 2, my = (ClientRect.bottom - ClientRect.top) / 2;
  const double sa = StartPoint.x - mx, sb = StartPoint.y - my, ea = EndPoint.x - mx, eb = EndPoint.y - my;
  const double depth = CursorPoint.z;
  const TAttributes attributes = Frame->CurrentAttributes;
  const COLORREF color = Frame->CurrentColor;
  switch (Frame->Options.DrawType) {
    case DRAW_LINES: {
      const TVector3D s = At(sa, sb, depth), e = At(ea, eb, depth);
      Drawing->AddLines(s.x, s.y, s.z, e.x, e.y, e.z, attributes, color);
      break;
    }
    case DRAW_RECT: {
      // Both orders walk the same outline from the press corner to the opposite release corner, in
      // opposite directions: across moves along a first, down moves along b first.
      const TVector3D across[4] = {At(sa, sb, depth), At(ea, sb, depth), At(ea, eb, depth), At(sa, eb, depth)};
      const TVector3D down[4] = {At(sa, sb, depth), At(sa, eb, depth), At(ea, eb, depth), At(ea, sb, depth)};
      const TVector3D(&c)[4] = design_.rectangleAcross ? across : down;
      Drawing->AddRect(c[0].x, c[0].y, c[0].z, c[1].x, c[1].y, c[1].z, c[2].x, c[2].y, c[2].z, c[3].x, c[3].y, c[3].z,
                       attributes, color);
      break;
    }
    case DRAW_BAR: {
      const TVector3D c[4] = {At(sa, sb, depth), At(sa, eb, depth), At(ea, eb, depth), At(ea, sb, depth)};
      Drawing->AddBar(c[0].x, c[0].y, c[0].z, c[1].x, c[1].y, c[1].z, c[2].x, c[2].y, c[2].z, c[3].x, c[3].y, c[3].z,
                      attributes, color);
      break;
    }
    // Any other draw type, boxes and points among them, adds nothing here, yet all views are still
    // redrawn below.
    default:
      BWCCMessageBox(HWindow, "\nEditXY -> Unrecognized drawtype ID\nIt maybe so that it is not yet implemented !",
                     "ERROR", 0);
      break;
  }
  Frame->RedrawAllViews();
}

void TEditOrtho::WMSize(TMessage& msg) {
  TDrawingView::WMSize(msg);
  if (!HWindow) return;
  // Iconic mirrors the minimised state for Draw, which paints nothing while it is 1; restoring
  // sets it back to 0 before a maximised view is fitted to the frame.
  if (IsIconic(HWindow)) {
    Iconic = 1;
    return;
  }
  Iconic = 0;
  if (IsZoomed(HWindow)) editor::views::FillFrame(*this, *Frame);
}

void TEditOrtho::WMPaint(TMessage& msg) {
  TDrawingView::WMPaint(msg);
  Draw();
}

void TEditOrtho::WMChildActivate(TMessage&) { Frame->ActivateChild(this); }

void TEditOrtho::WMNCActivate(TMessage& msg) { DefWndProc(msg); }

DEFINE_RESPONSE_TABLE(TEditOrtho, TDrawingView)
  EV_MESSAGE(WM_SIZE, WMSize)
  EV_MESSAGE(WM_CHILDACTIVATE, WMChildActivate)
  EV_MESSAGE(WM_NCACTIVATE, WMNCActivate)
  EV_MESSAGE(WM_PAINT, WMPaint)
  EV_MESSAGE(WM_MOUSEMOVE, WMMouseMove)
  EV_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown)
  EV_MESSAGE(WM_LBUTTONUP, WMLButtonUp)
END_RESPONSE_TABLE;

TEditOrthoXY::TEditOrthoXY(TEditorFrameState* frame, LPCSTR title, TDrawing* drawing)
    : TEditOrtho(frame, title, drawing, {Axis::X, Axis::Y, Axis::Z, true, false, true}) {}

TEditOrthoZY::TEditOrthoZY(TEditorFrameState* frame, LPCSTR title, TDrawing* drawing)
    : TEditOrtho(frame, title, drawing, {Axis::Z, Axis::Y, Axis::X, false, false, false}) {}

// With X across and Z down, At(a, b, d) gives (a, d, b): a drag's down offset becomes the point's
// z, and the depth becomes its y.
TEditOrthoZX::TEditOrthoZX(TEditorFrameState* frame, LPCSTR title, TDrawing* drawing)
    : TEditOrtho(frame, title, drawing, {Axis::X, Axis::Z, Axis::Y, false, true, false}) {}

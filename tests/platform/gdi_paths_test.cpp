// The fast paths of lines and rectangles against the plain pixel-by-pixel
// ones (platform::UsePlainPixelPaths): seeded runs of lines and rectangles
// in every ROP2 mode, pen and brush, on a picture being composed and on a
// watched window surface, under every mapping, reaching and crossing every
// edge and far beyond it, give the same pixels and leave the same current
// position; what a watched surface is told covers every pixel that
// changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "gdi_test_support.h"

namespace {

using gdi_test::Canvas;

constexpr int kWidth = 37, kHeight = 23;

// Where the ends go, in logical units along an axis of the picture's size
// (negative where the axis runs up): mostly on and around the picture, on
// every edge and just past it, some far out.
int Coordinate(std::mt19937& rng, int size) {
  const int sign = size < 0 ? -1 : 1, n = size * sign;
  std::uniform_int_distribution<int> kind(0, 99), near(-6, n + 6), edge(0, 3);
  const int k = kind(rng);
  if (k < 70) return sign * near(rng);
  if (k < 90) {
    const int edges[4] = {-1, 0, n - 1, n};
    return sign * edges[edge(rng)];
  }
  std::uniform_int_distribution<int> far(-100000, 100000);
  if (k < 98) return far(rng);
  return k == 98 ? (1 << 30) : -(1 << 30);
}

struct Mapping {
  const char* name;
  int mode;
  int windowX, windowY, viewportX, viewportY;
};

const Mapping kMappings[] = {
    {"device pixels", MM_TEXT, 0, 0, 0, 0},
    {"moved origins", MM_TEXT, 5, -3, -2, 7},
    {"origins that cancel", MM_TEXT, 4, 4, 4, 4},
    {"hundredths of an inch", MM_LOENGLISH, 0, 0, 3, 20},
};

// One seeded run of strokes into dc, each with its own pen, brush and mode.
void DrawRun(HDC dc, HBRUSH pattern, unsigned seed, const Mapping& m) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> coin(0, 99), mode(R2_BLACK, R2_WHITE), colour(0, 0xFFFFFF);
  SetMapMode(dc, m.mode);
  SetWindowOrg(dc, m.windowX, m.windowY);
  SetViewportOrg(dc, m.viewportX, m.viewportY);
  const int w = m.mode == MM_LOENGLISH ? kWidth * 100 / 96 : kWidth;
  const int h = m.mode == MM_LOENGLISH ? -kHeight * 100 / 96 : kHeight;
  for (int i = 0; i < 300; ++i) {
    // R2_COPYPEN half of the time, as most drawing is.
    SetROP2(dc, coin(rng) < 50 ? R2_COPYPEN : mode(rng));
    HPEN pen = CreatePen(coin(rng) < 10 ? PS_NULL : PS_SOLID, 1, COLORREF(colour(rng)));
    const int brushKind = coin(rng);
    HBRUSH brush = brushKind < 60 ? CreateSolidBrush(COLORREF(colour(rng))) : nullptr;
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush ? brush : brushKind < 80 ? pattern : GetStockObject(NULL_BRUSH));
    const int x0 = Coordinate(rng, w), y0 = Coordinate(rng, h), x1 = Coordinate(rng, w), y1 = Coordinate(rng, h);
    if (coin(rng) < 70) {
      // Lines from where the last one ended, or from a place of their own.
      if (coin(rng) < 50) MoveTo(dc, x0, y0);
      LineTo(dc, x1, y1);
    } else if (coin(rng) < 80) {
      // Mostly small ones, as selection squares are.
      Rectangle(dc, x0, y0, x0 + (x1 - x0) % 12, y0 + (y1 - y0) % 12);
    } else {
      Rectangle(dc, x0, y0, x1, y1);
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    if (brush) DeleteObject(brush);
  }
}

// A surface filled with a seeded pattern, so that every mode shows.
void Paint(platform::Surface& s, unsigned seed) {
  std::mt19937 rng(seed);
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) s.Set(x, y, COLORREF(rng() & 0xFFFFFF));
}

HBRUSH PatternBrush() {
  HBITMAP tile = CreateCompatibleBitmap(nullptr, 3, 2);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, tile);
  SetPixel(dc, 0, 0, RGB(250, 250, 0));
  SetPixel(dc, 2, 1, RGB(0, 250, 250));
  SelectObject(dc, old);
  DeleteDC(dc);
  HBRUSH brush = CreatePatternBrush(tile);
  DeleteObject(tile);
  return brush;
}

// A canvas whose surface is watched as a window's is, gathering the union
// of what it is told.
struct Watched : Canvas {
  Watched() : Canvas(kWidth, kHeight) {
    surface.SetChangeListener([this](int l, int t, int r, int b) {
      left = std::min(left, l), top = std::min(top, t), right = std::max(right, r), bottom = std::max(bottom, b);
    });
  }
  bool Told(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  int left = 1 << 30, top = 1 << 30, right = -(1 << 30), bottom = -(1 << 30);
};

TEST(FastPaths, LinesAndRectanglesGiveThePlainPathsPixels) {
  HBRUSH pattern = PatternBrush();
  for (const Mapping& m : kMappings) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(std::string(m.name) + ", seed " + std::to_string(seed));
      Canvas fast(kWidth, kHeight), plain(kWidth, kHeight);
      Watched watched;
      Paint(fast.surface, seed);
      Paint(plain.surface, seed);
      Paint(watched.surface, seed);
      const platform::Surface before = watched.surface;
      DrawRun(fast.dc, pattern, seed, m);
      DrawRun(watched.dc, pattern, seed, m);
      platform::UsePlainPixelPaths(true);
      DrawRun(plain.dc, pattern, seed, m);
      platform::UsePlainPixelPaths(false);
      int wrong = 0, untold = 0;
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
          const COLORREF want = plain.surface.Get(x, y);
          wrong += fast.surface.Get(x, y) != want || watched.surface.Get(x, y) != want;
          untold += watched.surface.Get(x, y) != before.Get(x, y) && !watched.Told(x, y);
        }
      EXPECT_EQ(wrong, 0);
      EXPECT_EQ(untold, 0);
      EXPECT_EQ(GetCurrentPosition(fast.dc), GetCurrentPosition(plain.dc));
    }
  }
  DeleteObject(pattern);
}

// The inline paths read what the context keeps of its pen, brush, mode,
// mapping and surface: after every way these change, a line, a framed
// square and a pixel land as the plain paths put them.
TEST(FastPaths, TheInlinePathsFollowEveryChangeOfTheContext) {
  HBRUSH pattern = PatternBrush();
  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0)), green = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  const struct {
    const char* name;
    void (*change)(HDC dc, HPEN red, HPEN green, HBRUSH blue, HBRUSH pattern);
  } cases[] = {
      {"another mode", [](HDC dc, HPEN, HPEN, HBRUSH, HBRUSH) { SetROP2(dc, R2_XORPEN); }},
      {"a mode restored",
       [](HDC dc, HPEN, HPEN, HBRUSH, HBRUSH) {
         SetROP2(dc, R2_NOT);
         SaveDC(dc);
         SetROP2(dc, R2_COPYPEN);
         RestoreDC(dc, -1);
       }},
      {"a pen restored",
       [](HDC dc, HPEN red, HPEN green, HBRUSH, HBRUSH) {
         SelectObject(dc, red);
         SaveDC(dc);
         SelectObject(dc, green);
         RestoreDC(dc, -1);
       }},
      {"the null pen", [](HDC dc, HPEN, HPEN, HBRUSH, HBRUSH) { SelectObject(dc, GetStockObject(NULL_PEN)); }},
      {"the hollow brush", [](HDC dc, HPEN, HPEN, HBRUSH, HBRUSH) { SelectObject(dc, GetStockObject(NULL_BRUSH)); }},
      {"a pattern brush", [](HDC dc, HPEN, HPEN, HBRUSH, HBRUSH pattern) { SelectObject(dc, pattern); }},
      {"a brush restored",
       [](HDC dc, HPEN, HPEN, HBRUSH blue, HBRUSH pattern) {
         SelectObject(dc, pattern);
         SaveDC(dc);
         SelectObject(dc, blue);
         RestoreDC(dc, -1);
       }},
      {"a moved origin", [](HDC dc, HPEN, HPEN, HBRUSH, HBRUSH) { SetViewportOrg(dc, 3, -2); }},
      {"hundredths of an inch",
       [](HDC dc, HPEN, HPEN, HBRUSH, HBRUSH) {
         SetMapMode(dc, MM_LOENGLISH);
         SetViewportOrg(dc, 0, kHeight);
       }},
      {"a mapping restored",
       [](HDC dc, HPEN, HPEN, HBRUSH, HBRUSH) {
         SetWindowOrg(dc, -4, -4);
         SaveDC(dc);
         SetWindowOrg(dc, 0, 0);
         RestoreDC(dc, -1);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas fast(kWidth, kHeight), plain(kWidth, kHeight);
    for (Canvas* canvas : {&fast, &plain}) {
      Paint(canvas->surface, 7);
      platform::UsePlainPixelPaths(canvas == &plain);
      HDC dc = canvas->dc;
      SaveDC(dc);
      SelectObject(dc, green);
      SelectObject(dc, blue);
      c.change(dc, red, green, blue, pattern);
      MoveTo(dc, 2, 3);
      LineTo(dc, 30, 17);
      LineTo(dc, 30, 4);
      Rectangle(dc, 5, 5, 15, 15);
      SetPixel(dc, 20, 20, RGB(9, 9, 9));
      RestoreDC(dc, -1);
    }
    platform::UsePlainPixelPaths(false);
    EXPECT_TRUE(fast.SameAs(plain.surface));
  }
  for (HGDIOBJ o : {HGDIOBJ(red), HGDIOBJ(green), HGDIOBJ(blue), HGDIOBJ(pattern)}) EXPECT_TRUE(DeleteObject(o));
}

TEST(FastPaths, ALineWhollyBesideThePictureDrawsNothing) {
  // Both ends beyond one edge, however long the line: nothing changes, and
  // the position moves on.
  const struct {
    int x0, y0, x1, y1;
  } lines[] = {{-1, -5, -1000000, 22}, {37, 0, 1 << 30, 22}, {0, -1, 36, -(1 << 30)}, {5, 23, 30, 100000}};
  for (const auto& l : lines) {
    Canvas c(kWidth, kHeight);
    const platform::Surface before = c.surface;
    MoveTo(c.dc, l.x0, l.y0);
    LineTo(c.dc, l.x1, l.y1);
    EXPECT_TRUE(c.SameAs(before)) << l.x0 << ", " << l.y0 << " to " << l.x1 << ", " << l.y1;
    EXPECT_EQ(GetCurrentPosition(c.dc), DWORD(LOWORD(unsigned(l.x1))) | DWORD(LOWORD(unsigned(l.y1))) << 16);
  }
}

// Lines with a pen each, drawn by PolylineInColors and by LineTo with a
// pen made for each, in every mode and mapping, on a picture being
// composed, on a watched surface and beneath: the same pixels, the same
// current position.
TEST(FastPaths, PiecesInColoursGiveThePixelsOfAPenForEach) {
  for (const Mapping& m : kMappings)
    for (unsigned seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE(std::string(m.name) + ", seed " + std::to_string(seed));
      std::mt19937 rng(seed);
      std::uniform_int_distribution<int> coin(0, 99), mode(R2_BLACK, R2_WHITE), colour(0, 0xFFFFFF);
      const int w = m.mode == MM_LOENGLISH ? kWidth * 100 / 96 : kWidth;
      const int h = m.mode == MM_LOENGLISH ? -kHeight * 100 / 96 : kHeight;
      std::vector<POINT> points;
      std::vector<COLORREF> colours;
      std::vector<int> modes;
      for (int i = 0; i < 40; ++i) {
        // Runs of short pieces, as a lit segment's are, now and then far.
        const int n = 1 + coin(rng) % 11;
        POINT p{Coordinate(rng, w), Coordinate(rng, h)};
        std::vector<POINT> run{p};
        for (int k = 0; k < n; ++k) {
          p = coin(rng) < 10 ? POINT{Coordinate(rng, w), Coordinate(rng, h)}
                             : POINT{p.x + coin(rng) % 7 - 3, p.y + coin(rng) % 7 - 3};
          run.push_back(p);
        }
        points.insert(points.end(), run.begin(), run.end());
        points.push_back({-1, -1});  // ends the run
        for (int k = 0; k < n; ++k) colours.push_back(COLORREF(colour(rng)));
        modes.push_back(coin(rng) < 60 ? R2_COPYPEN : mode(rng));
      }
      Canvas pens(kWidth, kHeight), pieces(kWidth, kHeight), beneathPens(kWidth, kHeight),
          beneathPieces(kWidth, kHeight);
      Watched watched;
      for (Canvas* c : {&pens, &pieces, &beneathPens, &beneathPieces, static_cast<Canvas*>(&watched)}) {
        Paint(c->surface, seed);
        SetMapMode(c->dc, m.mode);
        SetWindowOrg(c->dc, m.windowX, m.windowY);
        SetViewportOrg(c->dc, m.viewportX, m.viewportY);
      }
      for (Canvas* c : {&beneathPens, &beneathPieces}) ASSERT_TRUE(platform::BeginDrawingBeneath(c->dc));
      const auto draw = [&](Canvas& c, bool inColours) {
        std::size_t at = 0, colour = 0;
        for (std::size_t run = 0; run < modes.size(); ++run) {
          std::size_t end = at;
          while (points[end + 1].x != -1 || points[end + 1].y != -1) ++end;
          const int n = int(end - at);
          SetROP2(c.dc, modes[run]);
          if (&c == &beneathPens || &c == &beneathPieces) platform::NextLayerBeneath(c.dc);
          if (inColours) {
            EXPECT_TRUE(platform::PolylineInColors(c.dc, &points[at], &colours[colour], n));
          } else {
            MoveTo(c.dc, points[at].x, points[at].y);
            for (int k = 0; k < n; ++k) {
              HPEN pen = CreatePen(PS_SOLID, 1, colours[colour + std::size_t(k)]);
              HGDIOBJ old = SelectObject(c.dc, pen);
              LineTo(c.dc, points[at + std::size_t(k) + 1].x, points[at + std::size_t(k) + 1].y);
              SelectObject(c.dc, old);
              DeleteObject(pen);
            }
          }
          at = end + 2;
          colour += std::size_t(n);
        }
      };
      const platform::Surface before = watched.surface;
      draw(pens, false);
      draw(beneathPens, false);
      for (bool plainPaths : {false, true}) {
        platform::UsePlainPixelPaths(plainPaths);
        for (Canvas* c : {&pieces, &beneathPieces, static_cast<Canvas*>(&watched)}) {
          Paint(c->surface, seed);
          if (c == &beneathPieces) {
            platform::EndDrawingBeneath(c->dc);
            ASSERT_TRUE(platform::BeginDrawingBeneath(c->dc));
          }
          draw(*c, true);
        }
        EXPECT_TRUE(pieces.SameAs(pens.surface));
        EXPECT_TRUE(watched.SameAs(pens.surface));
        EXPECT_TRUE(beneathPieces.SameAs(beneathPens.surface));
        EXPECT_EQ(GetCurrentPosition(pieces.dc), GetCurrentPosition(pens.dc));
        int untold = 0;
        for (int y = 0; y < kHeight; ++y)
          for (int x = 0; x < kWidth; ++x)
            untold += watched.surface.Get(x, y) != before.Get(x, y) && !watched.Told(x, y);
        EXPECT_EQ(untold, 0);
      }
      platform::UsePlainPixelPaths(false);
    }
}

// ---- composing beneath ----------------------------------------------------

// A stroke of a picture composed beneath, with the pen and brush it draws
// with.
struct Stroke {
  enum Kind { Line, Rect, Pixel, Oval, Shape } kind;
  COLORREF pen, brush;
  int penStyle, brushKind;  // brushKind: 0 solid, 1 pattern, 2 hollow
  int x0, y0, x1, y1, x2, y2;
  bool move;
};

// A seeded picture of layers of one to three strokes each.
std::vector<std::vector<Stroke>> Layers(unsigned seed, int w, int h) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> coin(0, 99), colour(0, 0xFFFFFF);
  std::vector<std::vector<Stroke>> layers(200);
  for (auto& layer : layers) {
    layer.resize(std::size_t(1 + coin(rng) % 3));
    for (Stroke& s : layer) {
      const int k = coin(rng);
      s.kind = k < 45   ? Stroke::Line
               : k < 70 ? Stroke::Rect
               : k < 85 ? Stroke::Pixel
               : k < 93 ? Stroke::Oval
                        : Stroke::Shape;
      s.pen = COLORREF(colour(rng));
      s.brush = COLORREF(colour(rng));
      s.penStyle = coin(rng) < 10 ? PS_NULL : PS_SOLID;
      s.brushKind = coin(rng) % 3;
      s.x0 = Coordinate(rng, w), s.y0 = Coordinate(rng, h), s.x1 = Coordinate(rng, w), s.y1 = Coordinate(rng, h);
      s.x2 = Coordinate(rng, w), s.y2 = Coordinate(rng, h);
      if (s.kind == Stroke::Rect && coin(rng) < 70) s.x1 = s.x0 + (s.x1 - s.x0) % 12, s.y1 = s.y0 + (s.y1 - s.y0) % 12;
      // Ovals and shapes within reach of the arithmetic.
      if (s.kind == Stroke::Oval || s.kind == Stroke::Shape)
        for (int* c : {&s.x0, &s.y0, &s.x1, &s.y1, &s.x2, &s.y2}) *c = std::clamp(*c, -400, 400);
      s.move = coin(rng) < 60;
    }
    // A layer's lines start where it moves to, not where the one before
    // ended.
    for (Stroke& s : layer)
      if (s.kind == Stroke::Line) {
        s.move = true;
        break;
      }
  }
  return layers;
}

void DrawStroke(HDC dc, const Stroke& s, HBRUSH pattern) {
  HPEN pen = CreatePen(s.penStyle, 1, s.pen);
  HBRUSH brush = s.brushKind == 0 ? CreateSolidBrush(s.brush) : nullptr;
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush ? brush : s.brushKind == 1 ? pattern : GetStockObject(NULL_BRUSH));
  switch (s.kind) {
    case Stroke::Line:
      if (s.move) MoveTo(dc, s.x0, s.y0);
      LineTo(dc, s.x1, s.y1);
      break;
    case Stroke::Rect: Rectangle(dc, s.x0, s.y0, s.x1, s.y1); break;
    case Stroke::Pixel: SetPixel(dc, s.x0, s.y0, s.pen); break;
    case Stroke::Oval: Ellipse(dc, s.x0, s.y0, s.x1, s.y1); break;
    case Stroke::Shape: {
      const POINT points[3] = {{s.x0, s.y0}, {s.x1, s.y1}, {s.x2, s.y2}};
      Polygon(dc, points, 3);
      break;
    }
  }
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  if (brush) DeleteObject(brush);
}

// Layers drawn from the last back, each beneath those before, give the
// pixels of drawing them in order, on the fast paths and the plain ones,
// under every mapping; a layer paints over its own strokes.
TEST(DrawingBeneath, LayersFromTheLastBackGiveThePixelsOfDrawingThemInOrder) {
  HBRUSH pattern = PatternBrush();
  for (const Mapping& m : kMappings)
    for (bool plainPaths : {false, true})
      for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(std::string(m.name) + (plainPaths ? ", plain paths" : "") + ", seed " + std::to_string(seed));
        platform::UsePlainPixelPaths(plainPaths);
        Canvas inOrder(kWidth, kHeight), beneath(kWidth, kHeight);
        Paint(inOrder.surface, seed);
        Paint(beneath.surface, seed);
        const int w = m.mode == MM_LOENGLISH ? kWidth * 100 / 96 : kWidth;
        const int h = m.mode == MM_LOENGLISH ? -kHeight * 100 / 96 : kHeight;
        const auto layers = Layers(seed, w, h);
        for (Canvas* c : {&inOrder, &beneath}) {
          SetMapMode(c->dc, m.mode);
          SetWindowOrg(c->dc, m.windowX, m.windowY);
          SetViewportOrg(c->dc, m.viewportX, m.viewportY);
        }
        for (const auto& layer : layers)
          for (const Stroke& s : layer) DrawStroke(inOrder.dc, s, pattern);
        ASSERT_TRUE(platform::BeginDrawingBeneath(beneath.dc));
        for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
          platform::NextLayerBeneath(beneath.dc);
          for (const Stroke& s : *layer) DrawStroke(beneath.dc, s, pattern);
        }
        platform::EndDrawingBeneath(beneath.dc);
        EXPECT_TRUE(beneath.SameAs(inOrder.surface));
      }
  platform::UsePlainPixelPaths(false);
  DeleteObject(pattern);
}

TEST(DrawingBeneath, TellsWhetherEveryPixelOfARectangleIsPainted) {
  Canvas c(kWidth, kHeight);
  EXPECT_FALSE(platform::AllPaintedBeneath(c.dc, 0, 0, 1, 1)) << "not composing";
  ASSERT_TRUE(platform::BeginDrawingBeneath(c.dc));
  platform::NextLayerBeneath(c.dc);
  Rectangle(c.dc, 3, 4, 30, 9);
  SetPixel(c.dc, 30, 4, RGB(1, 2, 3));
  platform::NextLayerBeneath(c.dc);
  // Painted beneath, a pixel already painted stays painted; one beside the
  // rectangle is not.
  MoveTo(c.dc, 2, 4);
  LineTo(c.dc, 5, 4);
  const struct {
    int left, top, right, bottom;
    bool painted;
  } cases[] = {
      {3, 4, 30, 9, true},  {2, 4, 31, 5, true}, {3, 4, 31, 6, false},     {1, 4, 4, 5, false},   {3, 8, 30, 10, false},
      {10, 5, 20, 8, true}, {30, 9, 3, 4, true}, {-50, -50, -1, 60, true}, {37, 0, 90, 23, true}, {3, 3, 30, 9, false},
  };
  for (const auto& k : cases)
    EXPECT_EQ(platform::AllPaintedBeneath(c.dc, k.left, k.top, k.right, k.bottom), k.painted)
        << k.left << ", " << k.top << ", " << k.right << ", " << k.bottom;
  // Another bitmap, or the end, ends it.
  platform::EndDrawingBeneath(c.dc);
  EXPECT_FALSE(platform::AllPaintedBeneath(c.dc, 3, 4, 30, 9));
  HDC mem = CreateCompatibleDC(nullptr);
  HBITMAP a = CreateCompatibleBitmap(mem, 8, 8), b = CreateCompatibleBitmap(mem, 8, 8);
  HGDIOBJ old = SelectObject(mem, a);
  ASSERT_TRUE(platform::BeginDrawingBeneath(mem));
  Rectangle(mem, 0, 0, 8, 8);
  EXPECT_TRUE(platform::AllPaintedBeneath(mem, 0, 0, 8, 8));
  SelectObject(mem, b);
  EXPECT_FALSE(platform::AllPaintedBeneath(mem, 0, 0, 8, 8));
  SelectObject(mem, a);
  EXPECT_FALSE(platform::AllPaintedBeneath(mem, 0, 0, 8, 8));
  SelectObject(mem, old);
  DeleteObject(a);
  DeleteObject(b);
  DeleteDC(mem);
}

// A layer that fills whole tiles paints over them again: a line, a square
// and a pixel after its own rectangle, each drawn in order and beneath.
TEST(DrawingBeneath, ALayerPaintsOverWhatItFilled) {
  Canvas inOrder(kWidth, kHeight), beneath(kWidth, kHeight);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(200, 10, 10));
  HBRUSH brush = CreateSolidBrush(RGB(10, 200, 10));
  const auto layer = [&](HDC dc) {
    HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
    Rectangle(dc, 0, 0, 32, 16);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    MoveTo(dc, 1, 1);
    LineTo(dc, 30, 14);
    Rectangle(dc, 17, 2, 27, 12);
    SetPixel(dc, 3, 12, RGB(1, 2, 3));
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
  };
  layer(inOrder.dc);
  ASSERT_TRUE(platform::BeginDrawingBeneath(beneath.dc));
  platform::NextLayerBeneath(beneath.dc);
  layer(beneath.dc);
  platform::EndDrawingBeneath(beneath.dc);
  EXPECT_TRUE(beneath.SameAs(inOrder.surface));
  DeleteObject(pen);
  DeleteObject(brush);
}

// A picture of more layers than the owners' numbers hold.
TEST(DrawingBeneath, ManyLayersStillGoBeneath) {
  Canvas inOrder(kWidth, kHeight), beneath(kWidth, kHeight);
  constexpr int kLayers = 150000;
  const auto colour = [](int i) { return COLORREF(i * 2654435761u & 0xFFFFFF); };
  const auto draw = [&colour](HDC dc, int i) { SetPixel(dc, i % kWidth, (i / kWidth) % kHeight, colour(i)); };
  for (int i = 0; i < kLayers; ++i) draw(inOrder.dc, i);
  ASSERT_TRUE(platform::BeginDrawingBeneath(beneath.dc));
  for (int i = kLayers; i-- > 0;) {
    platform::NextLayerBeneath(beneath.dc);
    draw(beneath.dc, i);
  }
  platform::EndDrawingBeneath(beneath.dc);
  EXPECT_TRUE(beneath.SameAs(inOrder.surface));
}

}  // namespace

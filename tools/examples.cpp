// Makes the suite's seven example drawings from the drawing's own API:
//
//   daxel_make_examples <folder>              writes the .3d files there
//   daxel_make_examples <folder> <pictures>   and traces each into a PNG
//                                             file in <pictures>, as trace
//                                             would in its default window
//
// The drawings are committed in resources/examples/; run this after a
// change and commit what it writes.  Scene coordinates: x to the right, y
// down, z away from the viewer; trace moves everything 1000 further away
// and looks along +z from z = 0, so an object at z = 0 shows within about
// x = +-260 and y = +-190.  The tracer's room has its floor at y = 300, its
// sky at y = -300, side walls at x = -500 and +500 and its back wall at
// z = 500 (all in scene coordinates).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "scene/drawing.h"
#include "trace/drawing_trace.h"
#include "winapi/host.h"
#include "winapi/surface.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct V {
  double x, y, z;
};
V operator+(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V operator*(double k, V a) { return {k * a.x, k * a.y, k * a.z}; }

// The mapping ids of the materials.
enum : std::int16_t { ZX = 0, XY = 1, ZY = 2, XYZ = 3 };

TAttributes Mat(float diffusity, float reflection = 0, float refraction = 0, float absorption = 0,
                std::int16_t texture = 0, std::int16_t mapping = ZX, std::int16_t roughness = 0) {
  TAttributes a{};
  a.Texture = texture;
  a.Roughness = roughness;
  a.Mapping = mapping;
  a.Diffusity = diffusity;
  a.Refraction = refraction;
  a.Reflection = reflection;
  a.Absorption = absorption;
  a.ColorUsage = 0;
  return a;
}

// Turns p about the vertical axis through c by a radians.
V TurnY(V p, V c, double a) {
  const V d = p - c;
  return {c.x + d.x * std::cos(a) - d.z * std::sin(a), p.y, c.z + d.x * std::sin(a) + d.z * std::cos(a)};
}
V TurnX(V p, V c, double a) {
  const V d = p - c;
  return {p.x, c.y + d.y * std::cos(a) - d.z * std::sin(a), c.z + d.y * std::sin(a) + d.z * std::cos(a)};
}

// A box centred on c with sides s, turned by a about the vertical axis, as
// the editor makes them: corners 0..3 on the near face, 4..7 on the far one.
void Box(TDrawing& d, V c, V s, TAttributes m, COLORREF color, double a = 0, bool solid = true) {
  const V h = 0.5 * s;
  const V face[4] = {{-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}};
  double corners[24];
  for (int i = 0; i < 8; ++i) {
    const V p = TurnY(c + V{face[i % 4].x, face[i % 4].y, i < 4 ? -h.z : h.z}, c, a);
    corners[i * 3] = p.x, corners[i * 3 + 1] = p.y, corners[i * 3 + 2] = p.z;
  }
  if (solid)
    d.AddSolidBox(corners, m, color);
  else
    d.AddBox(corners, m, color);
}

void Bar(TDrawing& d, V a, V b, V c, V e, TAttributes m, COLORREF color) {
  d.AddBar(a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z, e.x, e.y, e.z, m, color);
}
void Rect(TDrawing& d, V a, V b, V c, V e, TAttributes m, COLORREF color) {
  d.AddRect(a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z, e.x, e.y, e.z, m, color);
}
void Triangle(TDrawing& d, V a, V b, V c, TAttributes m, COLORREF color) {
  d.AddTriangle(a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z, m, color);
}
void Bol(TDrawing& d, V c, double r, TAttributes m, COLORREF color, std::int16_t type = BOL_WHOLE) {
  d.AddBol(c.x, c.y, c.z, r, m, color, type);
}
void Lamp(TDrawing& d, V c, double r, COLORREF color) { d.AddLight(c.x, c.y, c.z, r, color); }
void Disc(TDrawing& d, V c, double r, V n, TAttributes m, COLORREF color) {
  d.AddDisc(c.x, c.y, c.z, r, m, color, n.x, n.y, n.z);
  // The editor lays a disc's rim in the x-y plane whatever its normal;
  // these lie on the disc's own circle, so that every program shows the
  // disc it traces.
  TDiscObject& disc = *d.DiscList[d.DiscCount];
  const double len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  const V u = 1 / len * n;
  V a = std::fabs(u.x) < 0.9 ? V{1, 0, 0} : V{0, 1, 0};
  // a := a - (a . u) u, normalised; b := u x a.
  const double k = a.x * u.x + a.y * u.y + a.z * u.z;
  a = a - k * u;
  a = 1 / std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z) * a;
  const V b{u.y * a.z - u.z * a.y, u.z * a.x - u.x * a.z, u.x * a.y - u.y * a.x};
  for (int i = 0; i < 8; ++i) {
    const double t = i / 8.0 * 2 * kPi;
    const V p = c + r * std::sin(t) * a + r * std::cos(t) * b;
    disc.Rim[i] = {p.x, p.y, p.z};
  }
}
void Line(TDrawing& d, V a, V b, TAttributes m, COLORREF color) {
  d.AddLines(a.x, a.y, a.z, b.x, b.y, b.z, m, color);
}

// The pixels of the newest texture bitmap or picture bitmap.
template <typename Paint>
void PaintBitmap(TBitmapObject& b, Paint paint) {
  for (int x = 0; x < b.Width; ++x)
    for (int y = 0; y < b.Height; ++y) b.Columns[x][y] = paint(x, y);
}

// The texture id of texture bitmap k.
std::int16_t TextureOf(int k) { return std::int16_t(6 + k); }

void Walls(TDrawing& d, bool floor, bool sky, bool back, bool left, bool right) {
  d.Walls.UseFloor = floor;
  d.Walls.UseSky = sky;
  d.Walls.UseBack = back;
  d.Walls.UseLeft = left;
  d.Walls.UseRight = right;
}

COLORREF Mix(COLORREF a, COLORREF b, double t) {
  auto ch = [t](int x, int y) { return BYTE(std::lround(x + (y - x) * t)); };
  return RGB(ch(GetRValue(a), GetRValue(b)), ch(GetGValue(a), GetGValue(b)), ch(GetBValue(a), GetBValue(b)));
}

// ---- the drawings ---------------------------------------------------------------------------

// Planets in the dark: a banded giant behind a translucent ring, a glass
// planet, a rough half moon, a rocket, the sun and a few stars.
std::unique_ptr<TDrawing> Space() {
  std::unique_ptr<TDrawing> d(NewDrawing());
  Walls(*d, false, false, true, false, false);
  d->Walls.BackColor = RGB(20, 24, 60);
  d->Walls.BackAttributes = Mat(0.35f, 0.0f, 0, 0.1f, 2, XY);  // dark bands near the top and bottom

  // The giant's bands: a texture read by y (mapping XY), 64 units a period.
  d->AddTextureBitmap(64, 8, "bands.bmp");
  PaintBitmap(*d->TextureBitmapList[1], [](int x, int) {
    const COLORREF bands[8] = {RGB(230, 170, 90),  RGB(200, 120, 60), RGB(240, 210, 150), RGB(180, 90, 50),
                               RGB(235, 190, 120), RGB(210, 140, 70), RGB(245, 225, 175), RGB(190, 110, 60)};
    return bands[(x / 8) % 8];
  });
  Bol(*d, {30, 10, 60}, 105, Mat(0.85f, 0.05f, 0, 0, TextureOf(1), XY), RGB(220, 150, 80));
  Disc(*d, {30, 10, 60}, 185, {0.15, 1, -0.35}, Mat(0.6f, 0.1f, 0.75f, 0.1f), RGB(200, 200, 230));

  Bol(*d, {-185, -95, -160}, 42, Mat(0.3f, 0.5f, 0.6f, 0.05f), RGB(90, 160, 255));
  Bol(*d, {185, 105, -220}, 34, Mat(0.9f, 0, 0, 0.1f, 0, ZX, 8), RGB(190, 190, 180), BOL_LEFT_HALF);

  // The rocket: a body, a nose of four triangles, two fins; tilted.
  const V base{-120, 120, -300};
  const double tilt = -0.5;
  auto r = [&](V p) { return TurnX(TurnY(p, base, 0.6), base, tilt); };
  const TAttributes metal = Mat(0.7f, 0.4f, 0, 0.05f);
  {
    double c[24];
    const V face[4] = {{-8, -24, -8}, {8, -24, -8}, {8, 24, -8}, {-8, 24, -8}};
    for (int i = 0; i < 8; ++i) {
      const V p = r(base + V{face[i % 4].x, face[i % 4].y, i < 4 ? -8.0 : 8.0});
      c[i * 3] = p.x, c[i * 3 + 1] = p.y, c[i * 3 + 2] = p.z;
    }
    d->AddSolidBox(c, metal, RGB(230, 230, 235));
  }
  const V tip = r(base + V{0, -48, 0});
  const V n[4] = {r(base + V{-8, -24, -8}), r(base + V{8, -24, -8}), r(base + V{8, -24, 8}), r(base + V{-8, -24, 8})};
  for (int i = 0; i < 4; ++i) Triangle(*d, n[i], n[(i + 1) % 4], tip, metal, RGB(220, 40, 40));
  Bar(*d, r(base + V{8, 10, 0}), r(base + V{22, 30, 0}), r(base + V{22, 38, 0}), r(base + V{8, 24, 0}), metal,
      RGB(220, 40, 40));
  Bar(*d, r(base + V{-8, 10, 0}), r(base + V{-22, 30, 0}), r(base + V{-22, 38, 0}), r(base + V{-8, 24, 0}), metal,
      RGB(220, 40, 40));

  Lamp(*d, {-230, -170, 150}, 22, RGB(255, 235, 190));
  Lamp(*d, {240, -40, -420}, 6, RGB(110, 110, 150));
  const V stars[] = {{-60, -160, 450}, {150, -150, 420}, {230, 150, 440}, {-240, 60, 430}, {70, 170, 460}};
  for (const V& s : stars) Lamp(*d, s, 2.5, RGB(200, 200, 220));
  // Dust the Viewer shows; the tracer passes points by.
  for (int i = 0; i < 40; ++i) {
    const double a = i * 2.399963;
    d->AddPoint(260 * std::cos(a) * (i % 7 + 3) / 9, 190 * std::sin(a) * (i % 5 + 2) / 6, 380 + i, Mat(1),
                RGB(255, 255, 255));
  }
  d->AddTag(-230, -185, -300, "space");
  return d;
}

// A ball on a ball: a mirror ball carrying a red one on a chequered table,
// a glass ball, half balls and the room all around.
std::unique_ptr<TDrawing> BallOnBall() {
  std::unique_ptr<TDrawing> d(NewDrawing());
  Walls(*d, true, false, true, true, false);
  d->Walls.FloorColor = RGB(120, 100, 80);
  d->Walls.SkyColor = RGB(150, 180, 230);
  d->Walls.BackColor = RGB(200, 190, 170);
  d->Walls.LeftColor = RGB(120, 170, 120);
  d->Walls.RightColor = RGB(170, 120, 120);
  d->Walls.FloorAttributes = Mat(0.5f, 0.2f, 0, 0.1f, 6, ZX);
  d->Walls.SkyAttributes = Mat(0.5f, 0.1f, 0, 0.1f);
  d->Walls.BackAttributes = Mat(0.45f, 0.1f, 0, 0.1f, 5, XY);
  d->Walls.LeftAttributes = Mat(0.45f, 0.2f, 0, 0.1f, 4, ZY);
  d->Walls.RightAttributes = Mat(0.45f, 0.2f, 0, 0.1f);

  d->AddTextureBitmap(40, 4, "checks.bmp");
  PaintBitmap(*d->TextureBitmapList[1], [](int x, int y) {
    return ((x / 20) + (y / 2)) % 2 ? RGB(240, 240, 235) : RGB(40, 60, 120);
  });
  Bar(*d, {-330, 150, -950}, {330, 150, -950}, {330, 150, 420}, {-330, 150, 420},
      Mat(0.6f, 0.3f, 0, 0.05f, TextureOf(1), ZX), RGB(200, 200, 200));

  Bol(*d, {20, 65, 120}, 85, Mat(0.15f, 0.85f, 0, 0.02f), RGB(230, 230, 240));
  Bol(*d, {20, -60, 120}, 40, Mat(0.8f, 0.25f, 0, 0.05f, 0, ZX, 3), RGB(230, 40, 40));
  Bol(*d, {-160, 100, -130}, 50, Mat(0.2f, 0.4f, 0.7f, 0.02f), RGB(200, 255, 220));
  Bol(*d, {170, 150, -170}, 42, Mat(0.8f, 0.3f, 0, 0.05f), RGB(250, 200, 40), BOL_UPPER_HALF);
  Bol(*d, {190, 150, 80}, 55, Mat(0.8f, 0.3f, 0, 0.05f), RGB(60, 120, 230), BOL_UPPER_HALF);
  Bol(*d, {-200, 60, 180}, 32, Mat(0.8f, 0.2f, 0, 0.05f), RGB(160, 60, 200), BOL_LOWER_HALF);
  Bol(*d, {-200, 60, 180}, 32, Mat(0.8f, 0.2f, 0, 0.05f), RGB(250, 250, 250), BOL_UPPER_HALF);

  Lamp(*d, {-220, -240, -250}, 14, RGB(230, 220, 200));
  Lamp(*d, {250, -200, 50}, 10, RGB(110, 120, 150));
  return d;
}

// A small red car turned towards the viewer on a road, with glass windows,
// black wheels, hub caps and its headlights on.
std::unique_ptr<TDrawing> Car() {
  std::unique_ptr<TDrawing> d(NewDrawing());
  Walls(*d, true, false, true, false, false);
  d->Walls.FloorColor = RGB(90, 140, 70);
  d->Walls.SkyColor = RGB(140, 180, 240);
  d->Walls.BackColor = RGB(170, 200, 245);
  d->Walls.FloorAttributes = Mat(0.7f, 0.1f, 0, 0.1f, 3, XYZ);
  d->Walls.SkyAttributes = Mat(0.5f, 0.1f, 0, 0.1f);
  d->Walls.BackAttributes = Mat(0.6f, 0.05f, 0, 0.1f, 2, XY);

  // The road: grey with its edge lines.
  Bar(*d, {-420, 130, -950}, {420, 130, -950}, {420, 130, 480}, {-420, 130, 480}, Mat(0.7f, 0.15f, 0, 0.05f),
      RGB(110, 110, 115));
  Bar(*d, {-240, 129, -950}, {-226, 129, -950}, {-226, 129, 480}, {-240, 129, 480}, Mat(0.8f), RGB(245, 245, 240));
  Bar(*d, {226, 129, -950}, {240, 129, -950}, {240, 129, 480}, {226, 129, 480}, Mat(0.8f), RGB(245, 245, 240));

  const V c{0, 60, 40};
  const double a = 0.55;
  auto t = [&](V p) { return TurnY(p, c, a); };
  const TAttributes paint = Mat(0.8f, 0.45f, 0, 0.05f);
  Box(*d, c + V{0, 10, 0}, {150, 50, 300}, paint, RGB(200, 30, 30), a);
  Box(*d, c + V{0, -38, 25}, {130, 46, 150}, paint, RGB(200, 30, 30), a);
  // Windows in front of the cabin's sides, a little off its faces.
  const TAttributes glass = Mat(0.2f, 0.6f, 0.7f, 0.05f);
  Bar(*d, t(c + V{-60, -58, -51}), t(c + V{60, -58, -51}), t(c + V{60, -20, -51}), t(c + V{-60, -20, -51}), glass,
      RGB(170, 200, 230));
  Bar(*d, t(c + V{-66, -58, -40}), t(c + V{-66, -58, 90}), t(c + V{-66, -20, 90}), t(c + V{-66, -20, -40}), glass,
      RGB(170, 200, 230));
  Bar(*d, t(c + V{66, -58, -40}), t(c + V{66, -58, 90}), t(c + V{66, -20, 90}), t(c + V{66, -20, -40}), glass,
      RGB(170, 200, 230));
  // Wheels and hub caps.
  const V axle = t(c + V{1, 0, 0}) - c;
  for (double z : {-95.0, 95.0})
    for (double x : {-77.0, 77.0}) {
      const V w = t(c + V{x, 38, z});
      Disc(*d, w, 32, axle, Mat(0.5f, 0.1f, 0, 0.2f), RGB(25, 25, 25));
      Bol(*d, t(c + V{x * 1.04, 38, z}), 13, Mat(0.3f, 0.8f), RGB(220, 220, 220),
          x < 0 ? BOL_LEFT_HALF : BOL_RIGHT_HALF);
    }
  // Headlights and rear lights.
  Lamp(*d, t(c + V{-50, 8, -153}), 7, RGB(255, 250, 200));
  Lamp(*d, t(c + V{50, 8, -153}), 7, RGB(255, 250, 200));
  Bol(*d, t(c + V{-55, 8, 151}), 8, Mat(0.9f), RGB(255, 60, 40));
  Bol(*d, t(c + V{55, 8, 151}), 8, Mat(0.9f), RGB(255, 60, 40));
  // The sun.
  Lamp(*d, {-260, -280, -380}, 15, RGB(255, 250, 235));
  return d;
}

// One of every kind of object on a chequered floor, the tracer's eight
// kinds in front and the four that only the editor and the Viewer draw
// (rectangles, wireframe boxes, points and tags) beside them.
std::unique_ptr<TDrawing> Primit() {
  std::unique_ptr<TDrawing> d(NewDrawing());
  Walls(*d, true, false, true, true, false);
  d->Walls.FloorColor = RGB(180, 180, 180);
  d->Walls.BackColor = RGB(70, 80, 110);
  d->Walls.LeftColor = RGB(140, 110, 90);
  d->Walls.RightColor = RGB(90, 110, 140);
  d->Walls.FloorAttributes = Mat(0.7f, 0.2f, 0, 0.1f, 6, ZX);
  d->Walls.BackAttributes = Mat(0.6f, 0.1f, 0, 0.1f, 1, XY);
  d->Walls.LeftAttributes = Mat(0.6f, 0.3f, 0, 0.1f, 5, ZY);
  d->Walls.RightAttributes = Mat(0.6f, 0.3f, 0, 0.1f, 5, ZY);

  d->AddTextureBitmap(32, 4, "tiles.bmp");
  PaintBitmap(*d->TextureBitmapList[1], [](int x, int y) {
    return ((x / 16) + (y / 2)) % 2 ? RGB(220, 210, 190) : RGB(120, 90, 70);
  });
  Bar(*d, {-300, 130, -950}, {300, 130, -950}, {300, 130, 400}, {-300, 130, 400},
      Mat(0.75f, 0.3f, 0, 0.05f, TextureOf(1), ZX), RGB(200, 200, 200));

  // Back row.
  Bol(*d, {-160, 70, 150}, 60, Mat(0.8f, 0.3f), RGB(230, 60, 60));
  Box(*d, {0, 70, 160}, {110, 120, 110}, Mat(0.8f, 0.2f), RGB(60, 170, 80), 0.6);
  Disc(*d, {165, 50, 150}, 70, {-0.5, -0.2, -1}, Mat(0.8f, 0.3f), RGB(240, 200, 40));
  // Front row.
  Triangle(*d, {-235, 128, -150}, {-115, 128, -150}, {-175, 20, -170}, Mat(0.8f, 0.2f), RGB(250, 140, 30));
  Bar(*d, {-80, 20, -200}, {-10, 20, -230}, {-10, 128, -230}, {-80, 128, -200}, Mat(0.8f, 0.2f), RGB(70, 120, 230));
  d->AddBitmap(16, 16, Mat(0.9f), 30, 10, -190, 30, 128, -190, 110, 128, -220, 110, 10, -220, "face.bmp");
  PaintBitmap(*d->BitmapList[1], [](int x, int y) {
    const double dx = x - 7.5, dy = y - 7.5;
    const double r = std::sqrt(dx * dx + dy * dy);
    if (r > 7.5) return RGB(40, 40, 90);
    if ((std::fabs(dx + 3) < 1.2 || std::fabs(dx - 3) < 1.2) && std::fabs(dy + 2.5) < 1.2) return RGB(20, 20, 20);
    if (dy > 1.5 && dy < 4.5 && r > 3.5 && r < 5.5) return RGB(20, 20, 20);
    return RGB(255, 215, 40);
  });
  Bol(*d, {180, 90, -160}, 38, Mat(0.8f, 0.3f), RGB(180, 80, 220), BOL_RIGHT_HALF);
  Bol(*d, {180, 90, -160}, 38, Mat(0.8f, 0.3f), RGB(80, 220, 200), BOL_LEFT_HALF);
  Line(*d, {-250, -150, 0}, {250, -110, 0}, Mat(0.5f), RGB(255, 255, 255));

  // What only the editor and the Viewer draw.
  Rect(*d, {-250, -60, 300}, {-150, -60, 300}, {-150, 30, 300}, {-250, 30, 300}, Mat(1), RGB(255, 255, 0));
  Box(*d, {200, -40, 280}, {80, 80, 80}, Mat(1), RGB(0, 255, 255), 0.3, false);
  for (int i = 0; i < 12; ++i) d->AddPoint(-60 + i * 10, -80, 250, Mat(1), RGB(255, 0, 255));
  d->AddTag(-60, -95, 250, "primitives");

  Lamp(*d, {-200, -200, -300}, 12, RGB(255, 250, 235));
  Lamp(*d, {220, -180, -80}, 10, RGB(150, 160, 200));
  return d;
}

// The patterns and mappings side by side: bars, bols and triangles under
// every built-in pattern, laid out wide enough for the patterns' stripes
// to cross them.
std::unique_ptr<TDrawing> Primitiv() {
  std::unique_ptr<TDrawing> d(NewDrawing());
  Walls(*d, false, true, true, false, true);
  d->Walls.FloorColor = RGB(200, 200, 200);
  d->Walls.SkyColor = RGB(80, 90, 140);
  d->Walls.BackColor = RGB(230, 220, 200);
  d->Walls.LeftColor = RGB(200, 150, 110);
  d->Walls.RightColor = RGB(110, 150, 200);
  d->Walls.FloorAttributes = Mat(0.7f, 0.2f, 0, 0.1f, 4, ZX);
  d->Walls.SkyAttributes = Mat(0.6f, 0.1f, 0, 0.1f, 3, XYZ);
  d->Walls.BackAttributes = Mat(0.6f, 0.1f, 0, 0.1f, 6, XY);
  d->Walls.LeftAttributes = Mat(0.6f, 0.2f, 0, 0.1f, 2, XY);
  d->Walls.RightAttributes = Mat(0.6f, 0.2f, 0, 0.1f, 1, ZY);

  // A panel across the back: the stripes of texture 1 (x by 450) meet it
  // beyond x = +-225.
  Bar(*d, {-520, -220, 420}, {520, -220, 420}, {520, 220, 420}, {-520, 220, 420}, Mat(0.7f, 0.1f, 0, 0.05f, 1, XY),
      RGB(90, 160, 110));
  // Tall bars whose y crosses 225, striped by y (texture 2 and 5, XY).
  Bar(*d, {-300, -260, 200}, {-230, -260, 200}, {-230, 260, 200}, {-300, 260, 200}, Mat(0.8f, 0.1f, 0, 0, 2, XY),
      RGB(230, 120, 60));
  Bar(*d, {230, -260, 200}, {300, -260, 200}, {300, 260, 200}, {230, 260, 200}, Mat(0.8f, 0.1f, 0, 0, 5, XY),
      RGB(230, 120, 60));
  // Bols in a row, each with its own pattern and mapping.
  struct Ball {
    double x;
    std::int16_t texture, mapping;
    COLORREF color;
  };
  const Ball balls[] = {{-200, 1, XYZ, RGB(240, 80, 80)}, {-120, 3, XY, RGB(240, 180, 60)},
                        {-40, 4, ZX, RGB(90, 200, 90)},   {40, 5, ZY, RGB(70, 150, 240)},
                        {120, 6, ZY, RGB(200, 90, 220)},  {200, 0, ZX, RGB(240, 240, 240)}};
  for (const Ball& b : balls) Bol(*d, {b.x, -20, -40}, 36, Mat(0.75f, 0.35f, 0, 0.05f, b.texture, b.mapping), b.color);
  // A striped floor of triangles reaching into the depth (texture 4 turns
  // black beyond z = 750 of the traced scene, here -250).
  for (int i = 0; i < 6; ++i) {
    const double x0 = -240 + i * 80;
    Triangle(*d, {x0, 140, -460}, {x0 + 80, 140, -460}, {x0 + 40, 140, 360}, Mat(0.75f, 0.25f, 0, 0.05f, 4, ZX),
             i % 2 ? RGB(230, 230, 230) : RGB(250, 200, 120));
  }
  Lamp(*d, {-150, -210, -350}, 12, RGB(255, 250, 240));
  Lamp(*d, {180, -150, -250}, 8, RGB(160, 160, 210));
  return d;
}

// Turned work: a glass goblet of triangles revolved about its axis, a
// spiral of bols around it and a turned ring of bars.
std::unique_ptr<TDrawing> Turned() {
  std::unique_ptr<TDrawing> d(NewDrawing());
  Walls(*d, true, false, true, false, true);
  d->Walls.FloorColor = RGB(160, 140, 120);
  d->Walls.BackColor = RGB(60, 60, 80);
  d->Walls.LeftColor = RGB(90, 70, 60);
  d->Walls.RightColor = RGB(90, 70, 60);
  d->Walls.FloorAttributes = Mat(0.7f, 0.3f, 0, 0.1f, 6, ZX);
  d->Walls.BackAttributes = Mat(0.5f, 0.2f, 0, 0.1f, 0, ZX);
  d->Walls.LeftAttributes = Mat(0.5f, 0.4f, 0, 0.1f, 1, ZY);
  d->Walls.RightAttributes = Mat(0.5f, 0.4f, 0, 0.1f, 1, ZY);

  // A wooden table top.
  d->AddTextureBitmap(48, 6, "wood.bmp");
  PaintBitmap(*d->TextureBitmapList[1], [](int x, int y) {
    const double grain = 0.5 + 0.5 * std::sin(x * 0.7 + std::sin(y * 1.3) * 2.0);
    return Mix(RGB(110, 60, 25), RGB(180, 120, 60), grain);
  });
  Bar(*d, {-320, 160, -950}, {320, 160, -950}, {320, 160, 420}, {-320, 160, 420},
      Mat(0.75f, 0.25f, 0, 0.05f, TextureOf(1), ZX), RGB(160, 110, 60));

  // The goblet's profile (radius, y), revolved in 16 steps.
  const double profile[][2] = {{60, 158}, {58, 150}, {12, 140}, {9, 80},  {14, 60},
                               {55, 40},  {72, 0},   {74, -40}, {70, -70}, {64, -80}};
  const int steps = 16;
  const V axis{0, 0, 80};
  const TAttributes glass = Mat(0.15f, 0.5f, 0.65f, 0.03f);
  for (std::size_t k = 0; k + 1 < std::size(profile); ++k)
    for (int s = 0; s < steps; ++s) {
      const double a0 = s * 2 * kPi / steps, a1 = (s + 1) * 2 * kPi / steps;
      auto at = [&](double r, double y, double a) { return axis + V{r * std::cos(a), y, r * std::sin(a)}; };
      const V p00 = at(profile[k][0], profile[k][1], a0), p01 = at(profile[k][0], profile[k][1], a1);
      const V p10 = at(profile[k + 1][0], profile[k + 1][1], a0), p11 = at(profile[k + 1][0], profile[k + 1][1], a1);
      Triangle(*d, p00, p01, p10, glass, RGB(210, 235, 255));
      Triangle(*d, p01, p11, p10, glass, RGB(210, 235, 255));
    }
  // A spiral of bols around it.
  for (int i = 0; i < 14; ++i) {
    const double a = i * 0.55;
    const double r = 150 + i * 4;
    const V p = axis + V{r * std::cos(a), 140 - i * 16.0, r * std::sin(a)};
    Bol(*d, p, 14 + i, Mat(0.7f, 0.45f, 0, 0.05f), Mix(RGB(250, 80, 40), RGB(60, 120, 250), i / 13.0));
  }
  // A ring of bars turned about the vertical axis, standing on the table.
  for (int s = 0; s < 10; ++s) {
    const double a = s * 2 * kPi / 10 + 0.2;
    const V c = V{-200, 120, -220};
    const V p0 = c + V{40 * std::cos(a), -40, 40 * std::sin(a)};
    const V p1 = c + V{40 * std::cos(a + 0.45), -40, 40 * std::sin(a + 0.45)};
    Bar(*d, p0, p1, p1 + V{0, 80, 0}, p0 + V{0, 80, 0}, Mat(0.8f, 0.3f), s % 2 ? RGB(240, 200, 60) : RGB(60, 60, 60));
  }
  Lamp(*d, {-180, -220, -200}, 12, RGB(255, 245, 220));
  Lamp(*d, {230, -120, -60}, 9, RGB(170, 180, 255));
  return d;
}

// A picture bitmap on an easel and a texture bitmap mapped on the floor,
// a bol and a box: a sunset painting, the stones of a path.
std::unique_ptr<TDrawing> Bitmap() {
  std::unique_ptr<TDrawing> d(NewDrawing());
  Walls(*d, false, true, true, false, false);
  d->Walls.FloorColor = RGB(150, 150, 150);
  d->Walls.SkyColor = RGB(200, 200, 220);
  d->Walls.BackColor = RGB(235, 230, 220);
  d->Walls.FloorAttributes = Mat(0.6f, 0.2f, 0, 0.1f, 3, ZX);
  d->Walls.SkyAttributes = Mat(0.5f, 0.1f, 0, 0.1f, 2, ZX);
  d->Walls.BackAttributes = Mat(0.7f, 0.1f, 0, 0.1f, 0, ZX);

  // The texture: cobble stones, 40 by 40 pixels.
  d->AddTextureBitmap(40, 4, "stones.bmp");
  PaintBitmap(*d->TextureBitmapList[1], [](int x, int y) {
    const int row = y / 2;
    const int cell = (x + (row % 2) * 10) % 20;
    const bool mortar = cell < 2 || (y % 2 == 0 && x % 3 == 0);
    return mortar ? RGB(70, 65, 60) : Mix(RGB(150, 130, 110), RGB(190, 175, 150), ((x * 7 + y * 13) % 10) / 10.0);
  });
  const TAttributes stones = Mat(0.75f, 0.15f, 0, 0.05f, TextureOf(1), ZX);
  Bar(*d, {-340, 130, -950}, {340, 130, -950}, {340, 130, 420}, {-340, 130, 420}, stones, RGB(160, 150, 140));
  Bol(*d, {-190, 85, -150}, 45, Mat(0.75f, 0.3f, 0, 0.05f, TextureOf(1), XY), RGB(160, 150, 140));
  Box(*d, {200, 90, -120}, {70, 80, 70}, Mat(0.75f, 0.15f, 0, 0.05f, TextureOf(1), ZY), RGB(160, 150, 140), 0.5);
  Triangle(*d, {60, 129, -260}, {140, 129, -300}, {100, 50, -280}, Mat(0.75f, 0.2f, 0, 0.05f, TextureOf(1), XYZ),
           RGB(160, 150, 140));

  // The painting: 64 x 48 pixels, its corner 0 at the top left, corner 1
  // down its left side and corner 3 along its top.
  const int w = 64, h = 48;
  d->AddBitmap(w, h, Mat(0.85f, 0.05f), -130, -190, 150, -130, 20, 160, 150, 20, 160, 150, -190, 150,
               "sunset.bmp");
  PaintBitmap(*d->BitmapList[1], [&](int x, int y) {
    const double horizon = 30;
    if (y > horizon) {
      // The sea, the sun's path on it.
      const bool glint = std::fabs(x - 40) < (y - horizon) * 0.5 + 1 && (x + y) % 3 == 0;
      return glint ? RGB(255, 200, 90) : Mix(RGB(40, 60, 120), RGB(20, 30, 70), (y - horizon) / (h - horizon));
    }
    const double dx = x - 40, dy = y - 24;
    if (dx * dx + dy * dy < 64) return RGB(255, 230, 120);
    return Mix(RGB(250, 120, 50), RGB(90, 40, 120), 1 - y / horizon);
  });
  // Its frame: four wooden bars just in front.
  const TAttributes wood = Mat(0.8f, 0.3f);
  const COLORREF brown = RGB(120, 70, 30);
  Bar(*d, {-140, -200, 148}, {160, -200, 148}, {160, -190, 148}, {-140, -190, 148}, wood, brown);
  Bar(*d, {-140, 20, 148}, {160, 20, 148}, {160, 30, 148}, {-140, 30, 148}, wood, brown);
  Bar(*d, {-140, -200, 148}, {-130, -200, 148}, {-130, 30, 148}, {-140, 30, 148}, wood, brown);
  Bar(*d, {150, -200, 148}, {160, -200, 148}, {160, 30, 148}, {150, 30, 148}, wood, brown);
  // The easel's legs, and a string that holds them.
  Bar(*d, {-110, 30, 152}, {-100, 30, 152}, {-120, 130, 132}, {-130, 130, 132}, wood, brown);
  Bar(*d, {110, 30, 152}, {120, 30, 152}, {140, 130, 132}, {130, 130, 132}, wood, brown);
  Line(*d, {-115, 70, 141}, {125, 72, 141}, Mat(0.5f), RGB(60, 40, 20));

  Lamp(*d, {-220, -230, -300}, 12, RGB(255, 250, 235));
  Lamp(*d, {200, -200, -250}, 10, RGB(190, 190, 220));
  return d;
}

struct Example {
  const char* file;
  std::unique_ptr<TDrawing> (*make)();
};
const Example kExamples[] = {
    {"bitmap.3d", Bitmap},   {"b_on_bol.3d", BallOnBall}, {"car.3d", Car},         {"primit.3d", Primit},
    {"primitiv.3d", Primitiv}, {"space.3d", Space},        {"turnded.3d", Turned},
};

// The picture trace makes of a drawing file in its default window: 318 x
// 234 pixels, centre (159, 117), focal length 150, from a fresh start.
bool TracePng(const std::string& drawing, const std::string& png) {
  platform::Surface picture(318, 234);
  return trace::TraceDrawingFile(drawing, picture) && picture.SavePng(png);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <folder> [<pictures folder>]\n", argv[0]);
    return 2;
  }
  platform::InitHost(argc, argv);
  const std::string folder = argv[1];
  int failures = 0;
  for (const Example& e : kExamples) {
    const std::string path = folder + "/" + e.file;
    std::unique_ptr<TDrawing> d = e.make();
    if (d->Save(path.c_str(), 1) != 1) {
      std::fprintf(stderr, "could not write %s\n", path.c_str());
      ++failures;
      continue;
    }
    std::printf("%s\n", path.c_str());
    if (argc > 2) {
      const std::string png = std::string(argv[2]) + "/" + e.file + ".png";
      const auto start = std::chrono::steady_clock::now();
      if (!TracePng(path, png)) {
        std::fprintf(stderr, "could not trace %s\n", path.c_str());
        ++failures;
        continue;
      }
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
      std::printf("  traced into %s in %lld ms\n", png.c_str(), static_cast<long long>(ms.count()));
    }
  }
  return failures == 0 ? 0 : 1;
}

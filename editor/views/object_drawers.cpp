// The drawers of the object kinds: edges through the segment routine, the
// bol's circles, the lamp's spokes, pictures as sampled points, tags as
// text, the filled bars and triangles of the depth-sorted pass, and the
// rubber-band callback.
#include <cmath>
#include <cstring>
#include <string>

#include "editor/ops/number_helpers.h"
#include "editor/views/bol_points.h"
#include "editor/views/wire_segments.h"
#include "scene/bol_halves.h"

namespace editor::views {

namespace {

using scene::HalfShows;

// The edges between corners, each corner projected once.
template <std::size_t M, std::size_t N>
void Edges(HDC dc, const Projection& p, const Shading& s, const TVector3D (&corners)[M], const int (&pairs)[N][2],
           COLORREF color, std::int16_t selected) {
  // Each corner is placed once, so its projection, light and squares serve every edge that meets
  // there; the Segments object's destructor, at the end of this call, handles whatever drawing it
  // still holds.
  Segments segments(dc, p, s, color, selected);
  Segments::Vertex v[M];
  for (std::size_t i = 0; i < M; ++i) segments.Place(v[i], corners[i]);
  // Lights comes before any Draw, so front corners are lit two at a time rather than one by one as
  // each edge needs them.
  segments.Lights(v, M);
  // The pairs are handed over before the first Draw, since Draw uses what is shared here about
  // corners that several edges meet at.
  segments.ShareEdges(v, M, pairs);
  for (const auto& pair : pairs) segments.Draw(v[pair[0]], v[pair[1]]);
}

// Corner indices in drawing order; each table closes its outline by returning to corner 0.
constexpr int kRectEdges[4][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
constexpr int kTriangleEdges[3][2] = {{0, 1}, {1, 2}, {2, 0}};
// The four sides of the bar, then its two diagonals, {2, 0} and {1, 3}.
constexpr int kBarEdges[6][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {2, 0}, {1, 3}};
// Corners 0..3 make one face and 4..7 the other, with corner i joined to corner i + 4; each corner
// lies on three of these edges.
constexpr int kBoxEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                  {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
// Each corner joined to the one opposite it through the box: for 0, the corner two further round
// the other face (0 + 2 + 4 = 6).
constexpr int kSolidBoxDiagonals[4][2] = {{0, 6}, {1, 7}, {2, 4}, {3, 5}};

// The lamp's spokes start at whole angles 0 .. 6.
constexpr int kLampAngles = 7;

// Rounds both screen coordinates with DeviceCoordinate, as the segment routine does.
POINT DevicePoint(ScreenPoint s) { return {DeviceCoordinate(s.x), DeviceCoordinate(s.y)}; }

template <int N>
void Fill(HDC dc, const TVector3D (&corners)[N], COLORREF color, std::int16_t selected, const Projection& p) {
  // Only corner 0 is checked against the near plane: when it is in front, every corner is
  // projected and filled.
  if (!(corners[0].z > p.nearZ)) return;
  POINT points[N];
  for (int i = 0; i < N; ++i) points[i] = DevicePoint(p.Project(corners[i]));
  // The brush is made, selected, used and deleted within this call, and the brush it displaced is
  // put back first.
  HBRUSH brush = CreateSolidBrush(color);
  HGDIOBJ old = SelectObject(dc, brush);
  Polygon(dc, points, N);
  SelectObject(dc, old);
  DeleteObject(brush);
  // The squares use whatever pen and brush the context holds now.
  if (selected != 1) return;
  // These squares sit on the truncated corners.
  for (const POINT& c : points) {
    // The coordinates are widened before the five-pixel offsets are applied, then narrowed for
    // Rectangle.
    const long long x = c.x, y = c.y;
    Rectangle(dc, int(x - 5), int(y - 5), int(x + 5), int(y + 5));
  }
}

}  // namespace

void DrawRectangle3D(HDC dc, TRectObject rect, double scale, double eye, std::int16_t cx, std::int16_t cy,
                     double nearZ, std::int16_t level, std::int16_t lampCount, TBolObject** lamps,
                     std::uint16_t lampRange) {
  // N is taken from the size of the corner array, so the edge table must only name corners below
  // it.
  Edges(dc, {scale, eye, cx, cy, nearZ}, {level, lampCount, lamps, lampRange}, rect.Corner, kRectEdges, rect.Color,
        rect.Selected);
}

void DrawTriangle3D(HDC dc, TTriangleObject triangle, double scale, double eye, std::int16_t cx, std::int16_t cy,
                    double nearZ, std::int16_t level, std::int16_t lampCount, TBolObject** lamps,
                    std::uint16_t lampRange) {
  Edges(dc, {scale, eye, cx, cy, nearZ}, {level, lampCount, lamps, lampRange}, triangle.Corner, kTriangleEdges,
        triangle.Color, triangle.Selected);
}

void DrawBar3D(HDC dc, TBarObject bar, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ,
               std::int16_t level, std::int16_t lampCount, TBolObject** lamps, std::uint16_t lampRange) {
  Edges(dc, {scale, eye, cx, cy, nearZ}, {level, lampCount, lamps, lampRange}, bar.Corner, kBarEdges, bar.Color,
        bar.Selected);
}

void DrawBox3D(HDC dc, TBoxObject box, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ,
               std::int16_t level, std::int16_t lampCount, TBolObject** lamps, std::uint16_t lampRange) {
  Edges(dc, {scale, eye, cx, cy, nearZ}, {level, lampCount, lamps, lampRange}, box.Corner, kBoxEdges, box.Color,
        box.Selected);
}

void DrawSolidBox3D(HDC dc, TBoxObject box, double scale, double eye, std::int16_t cx, std::int16_t cy,
                    double nearZ, std::int16_t level, std::int16_t lampCount, TBolObject** lamps,
                    std::uint16_t lampRange) {
  Segments segments(dc, {scale, eye, cx, cy, nearZ}, {level, lampCount, lamps, lampRange}, box.Color,
                    box.Selected);
  Segments::Vertex v[8];
  for (int i = 0; i < 8; ++i) segments.Place(v[i], box.Corner[i]);
  segments.Lights(v, 8);
  static constexpr std::uint8_t kUses[8] = {4, 4, 4, 4, 4, 4, 4, 4};  // three edges and a diagonal each
  // Without the beyond flag, Share leaves every count untouched when any corner lies exactly on
  // the near plane.
  if (segments.SharesSquares()) segments.Share(v, 8, kUses);
  // The twelve edges are drawn before the four diagonals; each of the 16 draws takes one use from
  // both of its ends, four per corner.
  for (const auto& pair : kBoxEdges) segments.Draw(v[pair[0]], v[pair[1]]);
  for (const auto& pair : kSolidBoxDiagonals) segments.Draw(v[pair[0]], v[pair[1]]);
}

void DrawDisc3D(HDC dc, TDiscObject disc, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ,
                std::int16_t level, std::int16_t lampCount, TBolObject** lamps, std::uint16_t lampRange) {
  Segments segments(dc, {scale, eye, cx, cy, nearZ}, {level, lampCount, lamps, lampRange}, disc.Color,
                    disc.Selected);
  Segments::Vertex v[9];
  // The centre goes last, so rim[0..7] and the kUses entries line up by index.
  Segments::Vertex& center = v[8];
  Segments::Vertex* rim = v;
  segments.Place(center, disc.Center);
  for (int i = 0; i < 8; ++i) segments.Place(rim[i], disc.Rim[i]);
  segments.Lights(v, 9);
  // A spoke and two rim edges at each rim point, eight spokes at the centre.
  static constexpr std::uint8_t kUses[9] = {3, 3, 3, 3, 3, 3, 3, 3, 8};
  // Only the counts matter here; DrawDisc3D shares nothing itself.
  if (segments.SharesSquares()) segments.Share(v, 9, kUses);
  for (int i = 0; i < 8; ++i) {
    segments.Draw(center, rim[i]);
    // For i = 0, this joins rim[7] to rim[0], closing the ring; over the loop each rim point gets
    // its spoke and both of its rim edges.
    segments.Draw(rim[(i + 7) % 8], rim[i]);
  }
}

void DrawBol3D(HDC dc, TBolObject bol, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ,
               std::int16_t level, std::int16_t lampCount, TBolObject** lamps, std::uint16_t lampRange) {
  const TVector3D c = bol.Center;
  const double r = bol.Radius;
  // The whole sphere has to lie beyond the near plane, or nothing is drawn; the Share calls below
  // rely on this.
  if (!(c.z - r > nearZ)) return;
  const BolTable& t = BolAngles();
  const bool whole = bol.BolType == BOL_WHOLE;
  Segments segments(dc, {scale, eye, cx, cy, nearZ}, {level, lampCount, lamps, lampRange}, bol.Color,
                    bol.Selected);
  // The circles' points are placed again on every pass, so each pass draws two new circles at
  // angle ia.
  for (int ia = 1; ia <= kBolAngles; ++ia) {
    const double sa = t.sin[ia], ca = t.cos[ia];
    // A: a circle around the z axis; B: the same around the y axis.  Each
    // piece runs from the point of its angle to that of the one before, so
    // the points of a circle, projected once, serve two pieces each.
    Segments::Vertex a[kBolAngles + 1], b[kBolAngles + 1];
    for (int k = 0; k <= kBolAngles; ++k) {
      segments.Place(a[k], AroundZ(c, r, t, k, sa, ca));
      segments.Place(b[k], AroundY(c, r, t, k, sa, ca));
    }
    segments.Lights(a, kBolAngles + 1);
    segments.Lights(b, kBolAngles + 1);
    bool showsA[kBolAngles + 1], showsB[kBolAngles + 1];
    for (int ib = 1; ib <= kBolAngles; ++ib) {
      // A whole bol draws every piece without asking HalfShows; otherwise a piece shows or is left
      // out by its two ends and the centre.
      showsA[ib] = whole || HalfShows(bol.BolType, c, a[ib].p, a[ib - 1].p);
      showsB[ib] = whole || HalfShows(bol.BolType, c, b[ib].p, b[ib - 1].p);
    }
    if (segments.SharesSquares()) {
      // Every point of the bol lies beyond the near plane.
      std::uint8_t usesA[kBolAngles + 1] = {}, usesB[kBolAngles + 1] = {};
      for (int ib = 1; ib <= kBolAngles; ++ib) {
        // Each piece that shows adds one use to both of its ends. With every piece shown, the
        // inner points get 2 and points 0 and kBolAngles get 1 each.
        usesA[ib] += showsA[ib], usesA[ib - 1] += showsA[ib];
        usesB[ib] += showsB[ib], usesB[ib - 1] += showsB[ib];
      }
      // The beyond flag skips the near-plane test: the check at the top already guarantees every
      // point is in front.
      segments.Share(a, kBolAngles + 1, usesA, true);
      segments.Share(b, kBolAngles + 1, usesB, true);
    }
    for (int ib = 1; ib <= kBolAngles; ++ib) {
      if (showsA[ib]) segments.Draw(a[ib], a[ib - 1]);
      if (showsB[ib]) segments.Draw(b[ib], b[ib - 1]);
    }
  }
}

void DrawLamp3D(HDC dc, TBolObject lamp, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ) {
  const TVector3D c = lamp.Center;
  const double r = lamp.Radius;
  if (!(c.z - r > nearZ)) return;
  // A lamp is drawn with level 0 and no lamps of its own, so its spokes are never lit.
  Segments segments(dc, {scale, eye, cx, cy, nearZ}, {0, 0, nullptr, 0}, lamp.Color, lamp.Selected);
  Segments::Vertex center, spoke;
  segments.Place(center, c);
  // Every spoke ends at the centre, and every point lies beyond the near
  // plane.
  static constexpr std::uint8_t kSpokes = kLampAngles * kLampAngles;
  // The centre is the end of all 49 spokes, so it takes one use per spoke; the spoke vertex is
  // placed again for each spoke, which resets its count.
  if (segments.SharesSquares()) segments.Share(&center, 1, &kSpokes, true);
  for (int ia = 0; ia < kLampAngles; ++ia) {
    const double a = ia, sa = std::sin(a), ca = std::cos(a);
    for (int ib = 0; ib < kLampAngles; ++ib) {
      const double b = ib;
      // A point at distance r from the centre, with ia and ib as whole radians.
      segments.Place(spoke, {c.x + r * std::cos(b) * sa, c.y + r * ca, c.z + r * std::sin(b) * sa});
      segments.Draw(spoke, center);
    }
  }
}

void DrawPicture3D(HDC dc, TBitmapObject picture, double scale, double eye, std::int16_t cx, std::int16_t cy,
                   double nearZ, std::int16_t level, std::int16_t lampCount, TBolObject** lamps,
                   std::uint16_t lampRange, TRectangleDrawer outline) {
  if (level != 0 && level != 1) return;
  // The sampling step along each side: 101 samples per side when lit, 51 when plain, counting from
  // 0 up to 1.
  const double t = level == 1 ? 0.01 : 0.02;
  const TVector3D c0 = picture.Corner[0];
  // Both sides start at corner 0. u runs along the side toward corner 3 and picks the column; v
  // runs along the side toward corner 1 and picks the row.
  const TVector3D e1{picture.Corner[1].x - c0.x, picture.Corner[1].y - c0.y, picture.Corner[1].z - c0.z};
  const TVector3D e3{picture.Corner[3].x - c0.x, picture.Corner[3].y - c0.y, picture.Corner[3].z - c0.z};
  // A size that disagrees with BitmapPoints (from a damaged file) reads
  // only what the columns hold.
  const bool pixels = picture.BitmapPoints > 0 && picture.Width > 0 && picture.Height > 0 && picture.Columns;
  if (pixels) {
    TPointObject sample{};
    for (double u = 0; u <= 1; u += t) {
      // At u = 1, i comes out as Width; with Width 50 that is 50, held here to 49. Row j is held
      // the same way.
      int i = int(picture.Width * u);
      if (i > picture.Width - 1) i = picture.Width - 1;
      const COLORREF* column = picture.Columns[i];
      for (double v = 0; v <= 1; v += t) {
        // A column with no data is skipped, sample by sample, so the other columns still draw.
        if (!column) continue;
        int j = int(picture.Height * v);
        if (j > picture.Height - 1) j = picture.Height - 1;
        // Each sample goes through DrawPoint3D, so it is clipped, lit and marked just as a point
        // object would be.
        sample.Position = {c0.x + u * e3.x + v * e1.x, c0.y + u * e3.y + v * e1.y, c0.z + u * e3.z + v * e1.z};
        sample.Color = column[j];
        DrawPoint3D(dc, sample, scale, eye, cx, cy, nearZ, level, lampCount, lamps, lampRange);
      }
    }
  }
  TRectObject frame{};
  for (int k = 0; k < 4; ++k) frame.Corner[k] = picture.Corner[k];
  frame.Color = kPictureOutline;
  frame.Selected = picture.Selected;
  // The frame is drawn after the samples, so it stays on top of them. It is drawn by the caller's
  // rectangle drawer, with the picture's corners and selection.
  outline(dc, frame, scale, eye, cx, cy, nearZ, level, lampCount, lamps, lampRange);
}

std::string CoordinatesText(const TVector3D& p) {
  std::string text = "(";
  text += FormatReal(p.x);
  text += ", ";
  text += FormatReal(p.y);
  text += ", ";
  text += FormatReal(p.z);
  text += ")";
  return text;
}

void DrawTag3D(HDC dc, TTagObject tag, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ) {
  const TVector3D p = tag.Position;
  if (!(p.z > nearZ)) return;
  // Tags divide by z + D as it is, eye plane or not.
  const ScreenPoint s{cx + scale * (p.x / (p.z + eye)), cy + scale * (p.y / (p.z + eye))};
  // Reading stops at the end of the array even when the text has no terminator.
  const std::size_t length = strnlen(tag.Text, sizeof tag.Text);
  const std::string text(tag.Text, length);
  // The text "coordinates" is replaced by the tag's own position, in the form "(x, y, z)".
  const std::string shown = text == "coordinates" ? CoordinatesText(p) : text;
  TextOut(dc, DeviceCoordinate(s.x), DeviceCoordinate(s.y), shown.c_str(), int(shown.size()));
  if (tag.Selected == 1) WhiteMark(dc, s);
}

void FillQuad3D(HDC dc, TBarObject bar, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ) {
  Fill(dc, bar.Corner, bar.Color, bar.Selected, {scale, eye, cx, cy, nearZ});
}

void FillTriangle3D(HDC dc, TTriangleObject triangle, double scale, double eye, std::int16_t cx, std::int16_t cy,
                    double nearZ) {
  Fill(dc, triangle.Corner, triangle.Color, triangle.Selected, {scale, eye, cx, cy, nearZ});
}

// A callback for each pixel along a line; data carries the device context, cast back here.
void XORLINE(int x, int y, LPARAM data) {
  HDC dc = reinterpret_cast<HDC>(data);
  const COLORREF under = GetPixel(dc, x, y);
  // Writes the constant less the colour read, so drawing the same pixel twice restores its colour
  // only when the read colour is no greater than the constant.
  SetPixel(dc, x, y, COLORREF(0xFFFFFu - under));
}

}  // namespace editor::views

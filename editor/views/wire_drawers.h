// The editor's projection and wireframe drawers: each puts one object record
// into a device context as the perspective view shows it.
//
// Projection of (x, y, z) with scale S, eye distance D and centre (cx, cy):
// X = cx + S * x / (z + D), Y = cy + S * y / (z + D), with the divisor 0.001
// in place of z + D when |z + D| <= 0.001.  y grows downwards as in the
// drawing.  Only what lies beyond the near plane (z > nearZ) is drawn; a
// segment that crosses it is cut where it crosses.
//
// Every drawer takes its record by value and never changes the caller's.
// The shading level is 0 (plain: one pen of the record's colour) or 1 (lit:
// each segment in eleven pieces whose colour steps from the lamps' light at
// its start to that at its end; only each lamp's Center is read and the
// light of a lamp falls to 0 at the lamp range and below 0 beyond it); any
// other level draws no segments and no points.  A selected record (Selected
// exactly 1) shows a 10 x 10 square around every visible projected vertex,
// drawn with whatever pen and brush the context holds.
//
// What a drawer leaves changed in the context: the current position, and the
// white stock brush that the point, tag and picture drawers select for their
// squares.  Every computed coordinate goes to the device truncated toward
// zero and held inside the device range, so no value (1e300, NaN, a point on
// the eye plane) overflows a conversion.
#pragma once

#include <cstdint>
#include <string>

#include "scene/drawing.h"
#include "scene/records.h"
#include "winapi/gdi.h"

namespace editor::views {

// The half side of the square around a selected vertex, in pixels.
constexpr double kSelectionMark = 5.0;
// The outline of a picture bitmap.
constexpr COLORREF kPictureOutline = RGB(253, 253, 253);

void DrawLine3D(HDC dc, TLineObject line, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ,
                std::int16_t level, std::int16_t lampCount, TBolObject** lamps, std::uint16_t lampRange);
// Edges C0-C1, C1-C2, C2-C3, C3-C0.
void DrawRectangle3D(HDC dc, TRectObject rect, double scale, double eye, std::int16_t cx, std::int16_t cy,
                     double nearZ, std::int16_t level, std::int16_t lampCount, TBolObject** lamps,
                     std::uint16_t lampRange);
// Edges C0-C1, C1-C2, C2-C0.
void DrawTriangle3D(HDC dc, TTriangleObject triangle, double scale, double eye, std::int16_t cx, std::int16_t cy,
                    double nearZ, std::int16_t level, std::int16_t lampCount, TBolObject** lamps,
                    std::uint16_t lampRange);
// The rectangle's edges, then the diagonals C2-C0 and C1-C3.
void DrawBar3D(HDC dc, TBarObject bar, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ,
               std::int16_t level, std::int16_t lampCount, TBolObject** lamps, std::uint16_t lampRange);
// The twelve edges of the two faces C0..C3 and C4..C7 and their joins.
void DrawBox3D(HDC dc, TBoxObject box, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ,
               std::int16_t level, std::int16_t lampCount, TBolObject** lamps, std::uint16_t lampRange);
// The box's edges, then the space diagonals C0-C6, C1-C7, C2-C4, C3-C5.
void DrawSolidBox3D(HDC dc, TBoxObject box, double scale, double eye, std::int16_t cx, std::int16_t cy,
                    double nearZ, std::int16_t level, std::int16_t lampCount, TBolObject** lamps,
                    std::uint16_t lampRange);
// For each rim point Ri: the spoke from the centre, then the rim edge from
// the rim point before it.
void DrawDisc3D(HDC dc, TDiscObject disc, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ,
                std::int16_t level, std::int16_t lampCount, TBolObject** lamps, std::uint16_t lampRange);
// Two families of 13 x 13 pieces of circles, half a radian apart, cut to the
// half its BolType names; nothing unless the whole bol lies beyond the near
// plane.
void DrawBol3D(HDC dc, TBolObject bol, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ,
               std::int16_t level, std::int16_t lampCount, TBolObject** lamps, std::uint16_t lampRange);
// 49 plain spokes from the lamp's sphere to its centre; nothing unless the
// whole sphere lies beyond the near plane.
void DrawLamp3D(HDC dc, TBolObject lamp, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ);
// One pixel; at shading level 1 in the lamps' light.  A selected point shows
// only its square (with the white stock brush).
void DrawPoint3D(HDC dc, TPointObject point, double scale, double eye, std::int16_t cx, std::int16_t cy,
                 double nearZ, std::int16_t level, std::int16_t lampCount, TBolObject** lamps,
                 std::uint16_t lampRange);
// The routine that draws a picture's outline: DrawRectangle3D, or that of a
// program that draws its segments its own way.
using TRectangleDrawer = void (*)(HDC dc, TRectObject rect, double scale, double eye, std::int16_t cx,
                                  std::int16_t cy, double nearZ, std::int16_t level, std::int16_t lampCount,
                                  TBolObject** lamps, std::uint16_t lampRange);
// The picture sampled as points (50 x 50 samples, 100 x 100 when lit), then
// its outline in kPictureOutline.  Only pixels that the picture's columns
// hold are read.
void DrawPicture3D(HDC dc, TBitmapObject picture, double scale, double eye, std::int16_t cx, std::int16_t cy,
                   double nearZ, std::int16_t level, std::int16_t lampCount, TBolObject** lamps,
                   std::uint16_t lampRange, TRectangleDrawer outline = DrawRectangle3D);
// The tag's text at its projection, in the context's text colour, background
// mode and alignment; a tag whose text is "coordinates" shows its own
// position instead.
void DrawTag3D(HDC dc, TTagObject tag, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ);
// The bar or triangle as a polygon filled in its colour and outlined with the
// context's pen; nothing unless its first corner lies beyond the near plane.
void FillQuad3D(HDC dc, TBarObject bar, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ);
void FillTriangle3D(HDC dc, TTriangleObject triangle, double scale, double eye, std::int16_t cx, std::int16_t cy,
                    double nearZ);

// The line-walker callback of the rubber bands: inverts the pixel (x, y) of
// the device context passed as data, so that walking the same line twice
// leaves every pixel as it was.
void XORLINE(int x, int y, LPARAM data);

// The text a tag whose Text is "coordinates" shows: "(x, y, z)" with five
// decimals each, whatever their size.
std::string CoordinatesText(const TVector3D& p);

// A computed coordinate as a device coordinate: its whole part toward zero,
// held inside +-2^30 (0 for NaN).
inline int DeviceCoordinate(double v) {
  constexpr double kLimit = 1073741824.0;  // 2^30
  if (v > -kLimit && v < kLimit) return int(v);
  if (v >= kLimit) return int(kLimit);
  if (v <= -kLimit) return -int(kLimit);
  return 0;  // NaN
}

}  // namespace editor::views

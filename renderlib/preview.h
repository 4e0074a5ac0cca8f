// The perspective wire preview of a drawing, drawn into a device context.
//
// Every object kind has a drawer that turns its record into 3D segments (or
// points, or text) and hands each segment to one line routine, DrawLine3D,
// which projects, clips at a near plane, marks selected ends and draws with a
// plain pen or shaded by the lamps.  The Viewer of the tracers draws whole
// drawings with them; render draws its cut segments with DrawPlainLine3D and
// turns its solid boxes into bars with ConvertSolidBoxArrayToBars; walker
// borrows the edge drawers with a line routine of its own.
//
// Projection of (x, y, z): d = z + eye; X = cx + scale * x / d and
// Y = cy + scale * y / d, with 0.001 in place of d when |d| <= 0.001; both cut
// toward zero.  y grows downwards as in the scene.  Only what lies beyond the
// near plane (z > near) is drawn.
//
// Every drawer takes a copy of its record and never changes the caller's.
// Draw mode 0 draws plain, 1 lit by the lamps (only each lamp's Center is
// read; light falls to 0 at the lamp range), any other value draws no lines
// and no points.  The pens a drawer makes are deleted before it returns, and
// the brush of a selection mark is put back.
#pragma once

#include <cstdint>

#include "scene/drawing.h"
#include "scene/records.h"
#include "winapi/types.h"

namespace renderlib {

// The half size of the square around a selected end, in pixels.
constexpr int kSelectionMark = 5;
// The near-white outline of a picture bitmap.
constexpr COLORREF kPictureOutline = RGB(253, 253, 253);

// The line routine the edge drawers hand their segments to (DrawLine3D, or
// a program's own).
using TLineDrawer = void (*)(HDC dc, TLineObject line, double scale, double eye, std::int16_t cx, std::int16_t cy,
                             double nearZ, std::int16_t drawMode, std::int16_t lampCount, TBolObject** lamps,
                             std::uint16_t lampRange);

// The segment Start-End (Color, Selected): clipped where it crosses the near
// plane, plain (one pen of Color) or lit (eleven pieces whose colour steps
// from the start's lamp light to the end's), with a 10 x 10 square around
// each visible end of a selected line.
void DrawLine3D(HDC dc, TLineObject line, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ,
                std::int16_t drawMode, std::int16_t lampCount, TBolObject** lamps, std::uint16_t lampRange);

// Edge drawers: corner 0-1, 1-2, 2-0 (triangles); around the four corners
// (rects); around them and the diagonals 2-0, 1-3 (bars); the twelve box
// edges (boxes), and the diagonals 0-6, 1-7, 2-4, 3-5 besides (solid boxes);
// the spokes and the rim of a disc.
void DrawTriangle3D(HDC dc, TTriangleObject triangle, double scale, double eye, std::int16_t cx, std::int16_t cy,
                    double nearZ, std::int16_t drawMode, std::int16_t lampCount, TBolObject** lamps,
                    std::uint16_t lampRange, TLineDrawer line = DrawLine3D);
void DrawRectangle3D(HDC dc, TRectObject rect, double scale, double eye, std::int16_t cx, std::int16_t cy,
                     double nearZ, std::int16_t drawMode, std::int16_t lampCount, TBolObject** lamps,
                     std::uint16_t lampRange, TLineDrawer line = DrawLine3D);
void DrawBar3D(HDC dc, TBarObject bar, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ,
               std::int16_t drawMode, std::int16_t lampCount, TBolObject** lamps, std::uint16_t lampRange,
               TLineDrawer line = DrawLine3D);
void DrawBox3D(HDC dc, TBoxObject box, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ,
               std::int16_t drawMode, std::int16_t lampCount, TBolObject** lamps, std::uint16_t lampRange,
               TLineDrawer line = DrawLine3D);
void DrawSolidBox3D(HDC dc, TBoxObject box, double scale, double eye, std::int16_t cx, std::int16_t cy,
                    double nearZ, std::int16_t drawMode, std::int16_t lampCount, TBolObject** lamps,
                    std::uint16_t lampRange, TLineDrawer line = DrawLine3D);
void DrawDisc3D(HDC dc, TDiscObject disc, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ,
                std::int16_t drawMode, std::int16_t lampCount, TBolObject** lamps, std::uint16_t lampRange,
                TLineDrawer line = DrawLine3D);
// Two families of circles, 13 x 13 angles 0.5 radians apart, cut to the
// half its BolType names (160 left, 161 right, 162 lower, 163 upper, 131
// whole, anything else nothing).  Nothing unless the whole bol lies beyond
// the near plane.
void DrawBol3D(HDC dc, TBolObject bol, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ,
               std::int16_t drawMode, std::int16_t lampCount, TBolObject** lamps, std::uint16_t lampRange,
               TLineDrawer line = DrawLine3D);
// Spokes from points of the lamp's sphere to its centre, always plain.
void DrawLamp3D(HDC dc, TBolObject lamp, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ,
                TLineDrawer line = DrawLine3D);
// The same edges, in the same order, for a program that draws each record's
// segments its own way and all together: each goes to Segment, the record's
// colour and selection being the program's to know.
class TSegmentSink {
 public:
  virtual void Segment(const TVector3D& start, const TVector3D& end) = 0;
  // Two arcs of count points side by side, as a whole bol's circles come:
  // the segments first[k] to first[k - 1] and second[k] to second[k - 1],
  // for k from 1 on, in that order; a sink may take the points at once.
  virtual void Arcs(const TVector3D* first, const TVector3D* second, int count);

 protected:
  ~TSegmentSink() = default;
};
void DrawTriangle3D(const TTriangleObject& triangle, TSegmentSink& sink);
void DrawRectangle3D(const TRectObject& rect, TSegmentSink& sink);
void DrawBar3D(const TBarObject& bar, TSegmentSink& sink);
void DrawBox3D(const TBoxObject& box, TSegmentSink& sink);
void DrawSolidBox3D(const TBoxObject& box, TSegmentSink& sink);
void DrawBol3D(const TBolObject& bol, double nearZ, TSegmentSink& sink);
void DrawLamp3D(const TBolObject& lamp, double nearZ, TSegmentSink& sink);
// One pixel, plain or lit; a selected point gets the square (in draw mode 1
// only the square).
void DrawPoint3D(HDC dc, TPointObject point, double scale, double eye, std::int16_t cx, std::int16_t cy,
                 double nearZ, std::int16_t drawMode, std::int16_t lampCount, TBolObject** lamps,
                 std::uint16_t lampRange);
// The tag's text at its projected position in the context's font and
// colours; a selected tag gets the square.
void DrawTag3D(HDC dc, TTagObject tag, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ);
// The picture sampled as 50 x 50 points on its quadrilateral (when it has
// pixels), then its near-white outline.
void DrawPicture3D(HDC dc, TBitmapObject bitmap, double scale, double eye, std::int16_t cx, std::int16_t cy,
                   double nearZ, std::int16_t drawMode, std::int16_t lampCount, TBolObject** lamps,
                   std::uint16_t lampRange);
// The walls in use as grids of points in their colours: floor and sky at
// yMax and yMin, the side walls at xMin and xMax, 15 units across and 30 in
// depth from zNear to zFar, and the back wall 3 units behind zFar.
// lampRange is cut to a whole number.
void DrawWalls3D(HDC dc, const TWalls& walls, double zNear, double zFar, double xMin, double xMax, double yMin,
                 double yMax, double scale, double eye, std::int16_t cx, std::int16_t cy, std::int16_t drawMode,
                 std::int16_t lampCount, TBolObject** lamps, double lampRange);

// The segment with a one-pixel pen of its Color: no near plane, no marks.
// The quotients and screen positions are floats, and an exactly zero
// z + eye becomes 0.0001.
void DrawPlainLine3D(HDC dc, TLineObject line, double scale, double eye, std::int16_t cx, std::int16_t cy);

// Replaces every solid box of the list by six bars (its faces 0-1-2-3,
// 4-5-6-7, 0-4-7-3, 0-4-5-1, 3-7-6-2, 1-5-6-2) appended to the bar list with
// the box's Color, Selected and Attributes; the bars' derived vectors are
// left to the caller.  The box list is freed and left null with a count of 0;
// the bar list is replaced by one with room for boxes x 6 + bars + 7
// entries.  Lists and records are the drawing's (scene/allocation.h).  When
// memory runs out nothing changes and the result is false.
bool ConvertSolidBoxArrayToBars(TBoxObject**& boxes, std::int32_t& boxCount, TBarObject**& bars,
                                std::int32_t& barCount);
// The same on a drawing's lists, keeping its capacities true to the new
// lists, so that the drawing can still add bars and solid boxes.
bool ConvertSolidBoxArrayToBars(TDrawing& drawing);

// Replaces every rect of the list by four lines (its sides 0-1, 1-2, 2-3,
// 3-0) appended to the line list with the rect's Color, Selected and
// Attributes; the lines' Direction is left to the caller.  The rect list is
// freed and left null with a count of 0; the line list is replaced by one
// with room for rects x 4 + lines + 5 entries.  When memory runs out
// nothing changes and the result is false.  No program calls it.
bool ConvertRectangleArrayToLines(TRectObject**& rects, std::int32_t& rectCount, TLineObject**& lines,
                                  std::int32_t& lineCount);
// The same on a drawing's lists, keeping its capacities true to the new
// lists.
bool ConvertRectangleArrayToLines(TDrawing& drawing);

// The x and the y at which the straight line through p0 and p1 reaches
// z = 0, each from its own slope (p1.z - p0.z) / (p1.x - p0.x) or
// (p1.z - p0.z) / (p1.y - p0.y): a zero difference gives the slope 1e7, a
// zero slope the intercept 0.  No program calls it.
void SlopeIntercepts(const TVector3D& p0, const TVector3D& p1, double& xIntercept, double& yIntercept);

// x * x.
inline long double Square(double x) { return (long double)x * x; }

}  // namespace renderlib

// Walking through a drawing: the world turns and comes nearer, the viewer
// stays at the origin looking along +z.  The turns and the step change the
// stored coordinates of the loaded records in place; DrawLine3D draws every
// segment of the wireframe.
//
// Eleven kinds take part: every kind but discs and texture bitmaps, which
// are loaded and freed but never drawn, turned or moved.  Every record is
// turned, selected or not.  The stored points are those that place a
// record: a line's two ends, the corners of rectangles, bars, bitmaps,
// triangles and boxes, the positions of points and tags, the centres of
// bols and lamps.  Radii, colours, selection and derived vectors stay.
#pragma once

#include <cstdint>

#include "renderlib/preview.h"
#include "scene/drawing.h"
#include "scene/records.h"
#include "winapi/types.h"

namespace walker {

// The scene turns about a line through (c1, c2) in the plane's own order
// (X-Y: cx, cy; Z-X: cz, cx; Z-Y: cz, cy) by angle radians, each point with
// the plane's point turn.  The lists are those of lines, rectangles, bars,
// points, bitmaps, bols, boxes, solid boxes, tags, lamps and triangles; the
// counts, in another order, those of lamps, tags, lines, rectangles, bars,
// points, bitmaps, bols, boxes, solid boxes and triangles.
using TRotateObjects = void(TLineObject** lines, TRectObject** rects, TBarObject** bars, TPointObject** points,
                            TBitmapObject** bitmaps, TBolObject** bols, TBoxObject** boxes,
                            TBoxObject** solidBoxes, TTagObject** tags, TBolObject** lamps,
                            TTriangleObject** triangles, std::int32_t lampCount, std::int32_t tagCount,
                            std::int32_t lineCount, std::int32_t rectCount, std::int32_t barCount,
                            std::int32_t pointCount, std::int32_t bitmapCount, std::int32_t bolCount,
                            std::int32_t boxCount, std::int32_t solidBoxCount, std::int32_t triangleCount,
                            double c1, double c2, double angle);
extern TRotateObjects& RotateObjectsXY;
extern TRotateObjects& RotateObjectsZX;
extern TRotateObjects& RotateObjectsZY;

// Takes step from the z of every stored point of the drawing's eleven kinds:
// the scene comes step units nearer.
void MoveObjectsForward(TDrawing& drawing, double step);

// The segment Start-End in its Color with a one-pixel pen, as far as it lies
// beyond the near plane z = nearZ: whole when both ends lie beyond it, from
// the end beyond to where it crosses the plane when the other lies before,
// nothing when an end lies on the plane or both before it.  A selected line
// (Selected 1) gets a 10 x 10 square around each end drawn, never at the
// crossing, with the line's pen and the context's brush.  Projection of
// (x, y, z): (cx + scale * x / (z + eye), cy + scale * y / (z + eye)), with
// 0.001 for z + eye when that is within 0.001 of zero; the crossing lies on
// the near plane and is projected there.  Always plain: the shading mode
// and the lamps play no part.
void DrawLine3D(HDC dc, TLineObject line, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ,
                std::int16_t shadingMode, std::int16_t lampCount, TBolObject** lamps, std::uint16_t lampRange);

// The segments of one record after another, each as DrawLine3D draws it,
// those of a record with one pen of its colour, made when the first of
// them is drawn and put away with the record: the same pixels as a pen for
// each.  The rendering library's edge drawers hand it a record's edges.
class TWalkLines final : public renderlib::TSegmentSink {
 public:
  TWalkLines(HDC dc, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ)
      : dc_(dc), scale_(scale), eye_(eye), cx_(cx), cy_(cy), nearZ_(nearZ) {}
  ~TWalkLines() { End(); }
  TWalkLines(const TWalkLines&) = delete;
  TWalkLines& operator=(const TWalkLines&) = delete;

  // The record whose segments come next.
  void Start(COLORREF color, std::int16_t selected) {
    End();
    color_ = color;
    selected_ = selected == 1;
  }
  void Segment(const TVector3D& start, const TVector3D& end) override;
  // Each point projected once where all lie beyond the near plane.
  void Arcs(const TVector3D* first, const TVector3D* second, int count) override;
  // Gives the context its pen back.
  void End();

 private:
  // A point beyond the near plane on the screen and on the device.
  struct Projected {
    double x, y;
    int deviceX, deviceY;
  };
  Projected Project(const TVector3D& p) const;
  // A segment whose ends both lie beyond the near plane.
  void Whole(const Projected& from, const Projected& to);
  void TakePen();

  HDC dc_;
  double scale_, eye_;
  int cx_, cy_;
  double nearZ_;
  COLORREF color_ = 0;
  bool selected_ = false;
  HPEN pen_ = nullptr;
  HGDIOBJ oldPen_ = nullptr;
};

}  // namespace walker

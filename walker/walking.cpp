// The walker's turns and step over its eleven drawn kinds, and its line
// routine.
#include "walker/walking.h"

#include <cmath>

#include "editor/ops/point_turns.h"
#include "winapi/gdi.h"

namespace walker {

// ---- turns and the step -------------------------------------------------------------

namespace {

// The lists and counts of the eleven kinds that take part in walking.
struct TWalkedLists {
  TLineObject** lines;
  std::int32_t lineCount;
  TRectObject** rects;
  std::int32_t rectCount;
  TBarObject** bars;
  std::int32_t barCount;
  TPointObject** points;
  std::int32_t pointCount;
  TBitmapObject** bitmaps;
  std::int32_t bitmapCount;
  TBolObject** bols;
  std::int32_t bolCount;
  TBoxObject** boxes;
  std::int32_t boxCount;
  TBoxObject** solidBoxes;
  std::int32_t solidBoxCount;
  TTagObject** tags;
  std::int32_t tagCount;
  TBolObject** lamps;
  std::int32_t lampCount;
  TTriangleObject** triangles;
  std::int32_t triangleCount;
};

// Calls f on every point that places the record.
template <typename R, typename F>
void EachPlacingPoint(R& r, F& f) {
  if constexpr (requires { r.Corner; }) {
    for (TVector3D& c : r.Corner) f(c);
  } else if constexpr (requires { r.Position; }) {
    f(r.Position);
  } else if constexpr (requires { r.Center; }) {
    f(r.Center);
  } else {
    f(r.Start);
    f(r.End);
  }
}

template <typename R, typename F>
void EachRecordPoint(R** list, std::int32_t count, F& f) {
  for (std::int32_t i = 1; i <= count; ++i) EachPlacingPoint(*list[i], f);
}

template <typename F>
void EachWalkedPoint(const TWalkedLists& l, F f) {
  EachRecordPoint(l.lines, l.lineCount, f);
  EachRecordPoint(l.rects, l.rectCount, f);
  EachRecordPoint(l.bars, l.barCount, f);
  EachRecordPoint(l.points, l.pointCount, f);
  EachRecordPoint(l.bitmaps, l.bitmapCount, f);
  EachRecordPoint(l.bols, l.bolCount, f);
  EachRecordPoint(l.boxes, l.boxCount, f);
  EachRecordPoint(l.solidBoxes, l.solidBoxCount, f);
  EachRecordPoint(l.tags, l.tagCount, f);
  EachRecordPoint(l.lamps, l.lampCount, f);
  EachRecordPoint(l.triangles, l.triangleCount, f);
}

using TPointTurn = void (*)(TVector3D*, double, double, double);

// Turns every point of the eleven kinds with the plane's point turn.
template <TPointTurn turn>
void RotateObjects(TLineObject** lines, TRectObject** rects, TBarObject** bars, TPointObject** points,
                   TBitmapObject** bitmaps, TBolObject** bols, TBoxObject** boxes, TBoxObject** solidBoxes,
                   TTagObject** tags, TBolObject** lamps, TTriangleObject** triangles, std::int32_t lampCount,
                   std::int32_t tagCount, std::int32_t lineCount, std::int32_t rectCount, std::int32_t barCount,
                   std::int32_t pointCount, std::int32_t bitmapCount, std::int32_t bolCount, std::int32_t boxCount,
                   std::int32_t solidBoxCount, std::int32_t triangleCount, double c1, double c2, double angle) {
  const TWalkedLists lists{lines,  lineCount,  rects,      rectCount,     bars,    barCount,
                           points, pointCount, bitmaps,    bitmapCount,   bols,    bolCount,
                           boxes,  boxCount,   solidBoxes, solidBoxCount, tags,    tagCount,
                           lamps,  lampCount,  triangles,  triangleCount};
  EachWalkedPoint(lists, [&](TVector3D& p) { turn(&p, angle, c1, c2); });
}

}  // namespace

TRotateObjects& RotateObjectsXY = RotateObjects<RotatePointXY>;
TRotateObjects& RotateObjectsZX = RotateObjects<RotatePointZX>;
TRotateObjects& RotateObjectsZY = RotateObjects<RotatePointZY>;

void MoveObjectsForward(TDrawing& d, double step) {
  const TWalkedLists lists{d.LinesList,  d.LinesCount,  d.RectList,     d.RectCount,     d.BarList, d.BarCount,
                           d.PointList,  d.PointCount,  d.BitmapList,   d.BitmapCount,   d.BolList, d.BolCount,
                           d.BoxList,    d.BoxCount,    d.SolidBoxList, d.SolidBoxCount, d.TagList, d.TagCount,
                           d.LightList,  d.LightCount,  d.TriangleList, d.TriangleCount};
  EachWalkedPoint(lists, [step](TVector3D& p) { p.z -= step; });
}

// ---- the line ---------------------------------------------------------------------

namespace {

// Stands for the slope of a segment with no extent along the crossing axis.
constexpr double kSteepSlope = 10000000.0;
constexpr double kMarkHalf = 5.0;

struct TScreen {
  double x, y;
};

TScreen Project(const TVector3D& p, double scale, double eye, int cx, int cy) {
  const double d = p.z + eye;
  const double divisor = std::fabs(d) > 0.001 ? d : 0.001;
  return {cx + scale * (p.x / divisor), cy + scale * (p.y / divisor)};
}

// Where the segment crosses z = n along one axis, through the slope and
// intercept of its trace in that axis' plane with z.
double Crossing(double as, double zs, double ae, double ze, double n) {
  const double m = ae == as ? kSteepSlope : (ze - zs) / (ae - as);
  const double b = zs - m * as;
  return m == 0 ? 0.0 : (n - b) / m;
}

// A screen coordinate as the device takes it: the whole part toward zero,
// held inside the 32-bit range (0 for NaN).
int Device(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return int(v);
}

void Mark(HDC dc, TScreen p) {
  Rectangle(dc, Device(p.x - kMarkHalf), Device(p.y - kMarkHalf), Device(p.x + kMarkHalf), Device(p.y + kMarkHalf));
}

}  // namespace

TWalkLines::Projected TWalkLines::Project(const TVector3D& p) const {
  const TScreen s = walker::Project(p, scale_, eye_, cx_, cy_);
  return {s.x, s.y, Device(s.x), Device(s.y)};
}

void TWalkLines::TakePen() {
  if (pen_) return;
  pen_ = CreatePen(PS_SOLID, 1, color_);
  oldPen_ = SelectObject(dc_, pen_);
}

void TWalkLines::Whole(const Projected& from, const Projected& to) {
  MoveTo(dc_, from.deviceX, from.deviceY);
  if (selected_) Mark(dc_, {from.x, from.y});
  LineTo(dc_, to.deviceX, to.deviceY);
  if (selected_) Mark(dc_, {to.x, to.y});
}

void TWalkLines::Segment(const TVector3D& s, const TVector3D& e) {
  const double n = nearZ_;
  // Which part shows: from the end beyond the plane to the other end when
  // both lie beyond, else to the crossing; an end on the plane shows none.
  const bool whole = s.z > n && e.z > n;
  const bool startShows = s.z > n && e.z < n;
  const bool endShows = e.z > n && s.z < n;
  if (!whole && !startShows && !endShows) return;
  TakePen();
  const Projected from = Project(endShows ? e : s);
  if (whole) {
    Whole(from, Project(e));
    return;
  }
  const double x = Crossing(s.x, s.z, e.x, e.z, n), y = Crossing(s.y, s.z, e.y, e.z, n);
  const TScreen to = {cx_ + scale_ * x / (n + eye_), cy_ + scale_ * y / (n + eye_)};
  MoveTo(dc_, from.deviceX, from.deviceY);
  if (selected_) Mark(dc_, {from.x, from.y});
  LineTo(dc_, Device(to.x), Device(to.y));
}

void TWalkLines::Arcs(const TVector3D* first, const TVector3D* second, int count) {
  constexpr int kMost = 16;
  bool beyond = count >= 2 && count <= kMost;
  for (int k = 0; k < count && beyond; ++k) beyond = first[k].z > nearZ_ && second[k].z > nearZ_;
  if (!beyond) {
    TSegmentSink::Arcs(first, second, count);
    return;
  }
  // Every segment whole, in the order Segment would take them.
  Projected a[kMost], b[kMost];
  for (int k = 0; k < count; ++k) {
    a[k] = Project(first[k]);
    b[k] = Project(second[k]);
  }
  TakePen();
  for (int k = 1; k < count; ++k) {
    Whole(a[k], a[k - 1]);
    Whole(b[k], b[k - 1]);
  }
}

void TWalkLines::End() {
  if (!pen_) return;
  SelectObject(dc_, oldPen_);
  DeleteObject(pen_);
  pen_ = nullptr;
}

void DrawLine3D(HDC dc, TLineObject line, double scale, double eye, std::int16_t cx, std::int16_t cy, double nearZ,
                std::int16_t, std::int16_t, TBolObject**, std::uint16_t) {
  TWalkLines lines(dc, scale, eye, cx, cy, nearZ);
  lines.Start(line.Color, line.Selected);
  lines.Segment(line.Start, line.End);
}

}  // namespace walker

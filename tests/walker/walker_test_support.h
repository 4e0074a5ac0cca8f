// What the walker's tests share: a black memory picture such as the
// window's redraw makes, and the points that place the records of the
// eleven kinds the walker draws, turns and moves.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "scene/drawing.h"
#include "winapi/gdi.h"
#include "winapi/surface.h"

namespace walker::testing {

class MemoryPicture {
 public:
  MemoryPicture(int w, int h) {
    dc = CreateCompatibleDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(dc, w, h);
    old_ = SelectObject(dc, bitmap_);
    BitBlt(dc, 0, 0, w, h, nullptr, 0, 0, BLACKNESS);
  }
  ~MemoryPicture() {
    SelectObject(dc, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc);
  }
  MemoryPicture(const MemoryPicture&) = delete;
  MemoryPicture& operator=(const MemoryPicture&) = delete;

  const platform::Surface& Pixels() const { return *platform::SurfaceOfBitmap(bitmap_); }
  // Every pixel that is not black, as (x, y).
  std::set<std::pair<int, int>> Drawn() const {
    std::set<std::pair<int, int>> drawn;
    const platform::Surface& s = Pixels();
    for (int y = 0; y < s.height(); ++y)
      for (int x = 0; x < s.width(); ++x)
        if (s.Get(x, y) != 0) drawn.insert({x, y});
    return drawn;
  }
  HDC dc;

 private:
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

// The points in one fixed order, to compare before and after.

inline std::vector<TVector3D*> PlacingPoints(TDrawing& d) {
  std::vector<TVector3D*> all;
  auto corners = [&all](auto** list, std::int32_t n) {
    for (std::int32_t i = 1; i <= n; ++i)
      for (TVector3D& v : list[i]->Corner) all.push_back(&v);
  };
  for (std::int32_t i = 1; i <= d.LinesCount; ++i) {
    all.push_back(&d.LinesList[i]->Start);
    all.push_back(&d.LinesList[i]->End);
  }
  corners(d.RectList, d.RectCount);
  corners(d.BarList, d.BarCount);
  for (std::int32_t i = 1; i <= d.PointCount; ++i) all.push_back(&d.PointList[i]->Position);
  corners(d.BitmapList, d.BitmapCount);
  for (std::int32_t i = 1; i <= d.BolCount; ++i) all.push_back(&d.BolList[i]->Center);
  corners(d.BoxList, d.BoxCount);
  corners(d.SolidBoxList, d.SolidBoxCount);
  for (std::int32_t i = 1; i <= d.TagCount; ++i) all.push_back(&d.TagList[i]->Position);
  for (std::int32_t i = 1; i <= d.LightCount; ++i) all.push_back(&d.LightList[i]->Center);
  corners(d.TriangleList, d.TriangleCount);
  return all;
}

// Their values at this moment.
inline std::vector<TVector3D> PlacingValues(TDrawing& d) {
  std::vector<TVector3D> values;
  for (TVector3D* p : PlacingPoints(d)) values.push_back(*p);
  return values;
}

}  // namespace walker::testing

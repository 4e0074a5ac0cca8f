// The depth-sorted pass: one depth record per object, sorted by the
// partition steps of a quicksort, drawn from far to near.
#include "editor/views/depth_sorted.h"

#include <utility>

#include "editor/views/wire_drawers.h"

namespace editor::views {

namespace {

// Sums the corners' z and divides by the corner count N, so a rect with corner depths 1, 2, 3 and
// 6 gets 12 / 4 = 3.
template <std::size_t N>
double MeanZ(const TVector3D (&corners)[N]) {
  double sum = 0;
  for (const TVector3D& c : corners) sum += c.z;
  return sum / double(N);
}

// Adds one record for each non-null entry of records[1..count] and keeps its 1-based index, which
// the drawing pass uses to find the object again; a null list, or a count of 0 or less, adds
// nothing.
template <class Record>
void Append(std::vector<TDepthRecord>& list, Record** records, std::int32_t count, std::uint8_t kind,
            double (*depth)(const Record&)) {
  if (!records) return;
  for (std::int32_t i = 1; i <= count; ++i)
    if (records[i]) list.push_back({depth(*records[i]), kind, i});
}

// Whether a record takes part in the picture: unselected ones always,
// selected ones (exactly 1) when they are shown.
template <class Record>
const Record* Shown(Record** list, std::int32_t count, std::int32_t index, std::int16_t showSelected) {
  if (!list || index < 1 || index > count) return nullptr;
  const Record* r = list[index];
  if (!r) return nullptr;
  if (r->Selected == 0 || (r->Selected == 1 && showSelected == 1)) return r;
  return nullptr;
}

std::uint16_t WholeLampRange(double range) { return std::uint16_t(DeviceCoordinate(range)); }

}  // namespace

// There are never more records than objects, since null entries are skipped.
std::vector<TDepthRecord> BuildDepthList(const TDrawing& d) {
  std::vector<TDepthRecord> list;
  // The ten 32-bit counts are summed in 64 bits so the total cannot overflow, and reserve is
  // called only for a positive total.
  const std::int64_t n = std::int64_t(d.PointCount) + d.LightCount + d.TagCount + d.BitmapCount + d.TriangleCount +
                         d.LinesCount + d.BarCount + d.RectCount + d.BolCount + d.DiscCount;
  if (n > 0) list.reserve(std::size_t(n));
  // Each call names its record type, so the captureless lambda converts to the depth function
  // pointer. Equal depths end up wherever the partition steps put them, so the order of these
  // calls can change which of two equally deep objects is drawn last.
  Append<TPointObject>(list, d.PointList, d.PointCount, DEPTH_POINT, [](const TPointObject& r) { return r.Position.z; });
  Append<TBolObject>(list, d.LightList, d.LightCount, DEPTH_LIGHT, [](const TBolObject& r) { return r.Center.z; });
  Append<TTagObject>(list, d.TagList, d.TagCount, DEPTH_TAG, [](const TTagObject& r) { return r.Position.z; });
  Append<TBitmapObject>(list, d.BitmapList, d.BitmapCount, DEPTH_BITMAP,
                        [](const TBitmapObject& r) { return MeanZ(r.Corner); });
  Append<TTriangleObject>(list, d.TriangleList, d.TriangleCount, DEPTH_TRIANGLE,
                          [](const TTriangleObject& r) { return MeanZ(r.Corner); });
  Append<TLineObject>(list, d.LinesList, d.LinesCount, DEPTH_LINES,
                      [](const TLineObject& r) { return (r.Start.z + r.End.z) / 2; });
  Append<TBarObject>(list, d.BarList, d.BarCount, DEPTH_BAR, [](const TBarObject& r) { return MeanZ(r.Corner); });
  Append<TRectObject>(list, d.RectList, d.RectCount, DEPTH_RECT,
                      [](const TRectObject& r) { return MeanZ(r.Corner); });
  Append<TBolObject>(list, d.BolList, d.BolCount, DEPTH_BOL, [](const TBolObject& r) { return r.Center.z; });
  Append<TDiscObject>(list, d.DiscList, d.DiscCount, DEPTH_DISC, [](const TDiscObject& r) { return r.Center.z; });
  return list;
}

// Sorts by Hoare-style partitioning with a loop instead of recursion: one part of each partitioned
// range goes on next, and the other waits on the pending stack. A range whose left is not below
// its right is never partitioned.
void SortDepthList(TDepthRecord* list, std::int32_t left, std::int32_t right) {
  struct Range {
    std::int32_t left, right;
  };
  std::vector<Range> pending;
  Range range{left, right};
  for (;;) {
    if (range.left < range.right) {
      // Partition about the middle record's depth, taken before any swap.
      const std::int32_t l = range.left, r = range.right;
      // The middle index is computed in 64 bits so that left + right cannot overflow. The depth is
      // copied out, so the pivot stays fixed while swaps move its record.
      const double pivot = list[(std::int64_t(l) + r) / 2].Depth;
      std::int32_t i = l, j = r;
      do {
        while (list[i].Depth < pivot) ++i;
        while (list[j].Depth > pivot && j > 0) --j;
        if (i <= j) {
          std::swap(list[i], list[j]);
          ++i;
          --j;
        }
      } while (i < j);
      const bool sortLeft = l < j, sortRight = i < r;
      if (sortLeft && sortRight) {
        if (i == j) {
          // The two parts share record i, so the left part must be sorted
          // first, as the steps order it.
          pending.push_back({i, r});
          range = {l, j};
        } else if (j - l < r - i) {
          pending.push_back({i, r});
          range = {l, j};
        } else {
          pending.push_back({l, j});
          range = {i, r};
        }
        continue;
      }
      if (sortLeft) {
        range = {l, j};
        continue;
      }
      if (sortRight) {
        range = {i, r};
        continue;
      }
    }
    // The loop gets here when a range has nothing more to split; the next pending range is taken,
    // and the sort ends once none are left.
    if (pending.empty()) return;
    range = pending.back();
    pending.pop_back();
  }
}

void DrawDepthSorted(const TDrawing& d, HDC dc, double scale, double eye, std::int16_t cx, std::int16_t cy,
                     double nearZ, std::int16_t showSelected, std::int16_t level, double lampRange) {
  std::vector<TDepthRecord> list = BuildDepthList(d);
  // The early return is needed because list.size() - 1 on an empty vector would wrap to a huge
  // unsigned value.
  if (list.empty()) return;
  SortDepthList(list.data(), 0, std::int32_t(list.size() - 1));
  const std::int16_t lamps = std::int16_t(d.LightCount);
  const std::uint16_t range = WholeLampRange(lampRange);
  // The sort is ascending and a larger depth is farther away, so walking k from size - 1 down to 0
  // paints the farthest object first and nearer ones over it; the k-- > 0 test stops the unsigned
  // index at 0 without wrapping.
  for (std::size_t k = list.size(); k-- > 0;) {
    const TDepthRecord& r = list[k];
    switch (r.Kind) {
      case DEPTH_BOL:
        // Shown checks the index against the current count and the object's selection again, so a
        // record whose object is gone or hidden is skipped.
        if (auto* o = Shown(d.BolList, d.BolCount, r.Index, showSelected))
          DrawBol3D(dc, *o, scale, eye, cx, cy, nearZ, level, lamps, d.LightList, range);
        break;
      case DEPTH_RECT:
        if (auto* o = Shown(d.RectList, d.RectCount, r.Index, showSelected))
          DrawRectangle3D(dc, *o, scale, eye, cx, cy, nearZ, level, lamps, d.LightList, range);
        break;
      case DEPTH_BAR:
        // Bars are filled as plain quads, without the level or the lamps that rects are lit with;
        // triangles at 488 are handled the same way.
        if (auto* o = Shown(d.BarList, d.BarCount, r.Index, showSelected))
          FillQuad3D(dc, *o, scale, eye, cx, cy, nearZ);
        break;
      case DEPTH_BITMAP:
        if (auto* o = Shown(d.BitmapList, d.BitmapCount, r.Index, showSelected))
          DrawPicture3D(dc, *o, scale, eye, cx, cy, nearZ, level, lamps, d.LightList, range);
        break;
      case DEPTH_TRIANGLE:
        if (auto* o = Shown(d.TriangleList, d.TriangleCount, r.Index, showSelected))
          FillTriangle3D(dc, *o, scale, eye, cx, cy, nearZ);
        break;
      case DEPTH_TAG:
        // Here tags take their place in depth order, so nearer objects can paint over them.
        if (auto* o = Shown(d.TagList, d.TagCount, r.Index, showSelected))
          DrawTag3D(dc, *o, scale, eye, cx, cy, nearZ);
        break;
      case DEPTH_LIGHT:
        if (auto* o = Shown(d.LightList, d.LightCount, r.Index, showSelected))
          DrawLamp3D(dc, *o, scale, eye, cx, cy, nearZ);
        break;
      case DEPTH_DISC:
        if (auto* o = Shown(d.DiscList, d.DiscCount, r.Index, showSelected))
          DrawDisc3D(dc, *o, scale, eye, cx, cy, nearZ, level, lamps, d.LightList, range);
        break;
      default:  // lines and points are sorted but not drawn
        break;
    }
  }
}

}  // namespace editor::views

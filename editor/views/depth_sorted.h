// The depth-sorted drawing pass: the drawing as a painter's picture, the
// farthest objects first and the nearest over them, bars and triangles
// filled.
//
// Ten kinds take part, each object with one depth record: bols, lamps and
// discs at their centre's z, points and tags at their position's z, rects,
// bars and bitmaps at the mean z of their four corners, triangles of their
// three, lines of their two ends.  Lines and points are sorted but not
// drawn; boxes, solid boxes and texture bitmaps take no part.  The show
// flags of the view do not count here; only the selection does.
#pragma once

#include <cstdint>
#include <vector>

#include "scene/drawing.h"
#include "winapi/gdi.h"

namespace editor::views {

// Kind codes of the depth records.
enum : std::uint8_t {
  DEPTH_BOL = 0,
  DEPTH_RECT = 1,
  DEPTH_BAR = 2,
  DEPTH_LINES = 3,
  DEPTH_POINT = 4,
  DEPTH_BITMAP = 5,
  DEPTH_TRIANGLE = 6,
  DEPTH_TAG = 7,
  DEPTH_LIGHT = 8,
  DEPTH_DISC = 9,
};

struct TDepthRecord {
  double Depth;  // larger is farther from the viewer
  std::uint8_t Kind;
  std::int32_t Index;  // 1-based, in the kind's list
};

// One record per object of the ten kinds, walked in the order points,
// lights, tags, bitmaps, triangles, lines, bars, rects, bols, discs.
std::vector<TDepthRecord> BuildDepthList(const TDrawing& drawing);

// Sorts records left..right (inclusive) by ascending depth: the partition
// steps of a quicksort whose exact steps decide where equal depths end up.
// Works without recursion; its stack of pending ranges is on the heap.
void SortDepthList(TDepthRecord* list, std::int32_t left, std::int32_t right);

// Draws the list from its last record to its first with the drawers: an
// object whose Selected is 0, or 1 when showSelected is 1; never one with
// another value.  lampRange is truncated to a whole number first.
void DrawDepthSorted(const TDrawing& drawing, HDC dc, double scale, double eye, std::int16_t cx, std::int16_t cy,
                     double nearZ, std::int16_t showSelected, std::int16_t level, double lampRange);

}  // namespace editor::views

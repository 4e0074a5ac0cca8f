// Helpers the scene operations share: who an operation acts on, the stored
// points of each record, walking a kind's list, and copying pixels.
// Internal to editor/ops.
#pragma once

#include <cstdint>
#include <type_traits>

#include "scene/drawing.h"
#include "scene/kinds.h"

namespace editor::ops_detail {

// Edit mode 1 acts on every record; any other value on the selected ones.
// Some operations count a record as selected when its flag is 1, others
// when it is anything but 0.
inline bool ActsOnFlagOne(std::int16_t editMode, std::int16_t selected) {
  return editMode == 1 || selected == 1;
}
inline bool ActsOnFlagSet(std::int16_t editMode, std::int16_t selected) {
  return editMode == 1 || selected != 0;
}

// Calls f(record) for records 1..count of a list.
template <typename R, typename F>
void ForEachRecord(R** list, std::int32_t count, F&& f) {
  for (std::int32_t i = 1; i <= count; ++i) f(*list[i]);
}

// Every stored point of a record, the points that move when the record is
// moved or turned as a whole: a disc's centre and its eight rim points, a
// bitmap's four corners (never its pixels).
template <typename F>
void ForEachPoint(TLineObject& r, F&& f) {
  f(r.Start);
  f(r.End);
}
// Rects, bars, triangles, boxes and bitmaps: their corners.
template <typename R, typename F>
requires requires(R& r) { r.Corner; }
void ForEachPoint(R& r, F&& f) {
  for (auto& c : r.Corner) f(c);
}
template <typename F>
void ForEachPoint(TBolObject& r, F&& f) {
  f(r.Center);
}
template <typename F>
void ForEachPoint(TDiscObject& r, F&& f) {
  f(r.Center);
  for (auto& c : r.Rim) f(c);
}
template <typename F>
void ForEachPoint(TPointObject& r, F&& f) {
  f(r.Position);
}
template <typename F>
void ForEachPoint(TTagObject& r, F&& f) {
  f(r.Position);
}

// The whole-scene operations that walk the placed kinds change each
// record on its own, so the order of the kinds has no visible effect.
using scene::TPlacedKinds;

// Copies the picture of one bitmap into another's pixel store, as far as
// both stores reach (both have Width x Height pixels when the drawing made
// them alike).
inline void CopyPixels(TBitmapObject& to, const TBitmapObject& from) {
  if (!to.Columns || !from.Columns) return;
  const int width = to.Width < from.Width ? to.Width : from.Width;
  const int height = to.Height < from.Height ? to.Height : from.Height;
  for (int x = 0; x < width; ++x) {
    if (!to.Columns[x] || !from.Columns[x]) continue;
    for (int y = 0; y < height; ++y) to.Columns[x][y] = from.Columns[x][y];
  }
}

// Deletes, with force 1, every record of a list for which pick(record)
// holds.  Deleting moves the list's last record into the freed slot, so the
// same slot is looked at again and no record is skipped or seen twice.
template <typename R, typename Pick, typename Delete>
void DeleteWhere(R**& list, std::int32_t& count, Pick&& pick, Delete&& del) {
  std::int32_t i = 1;
  while (i <= count) {
    const std::int32_t before = count;
    if (pick(list[i])) del(i);
    if (count == before) ++i;
  }
}

}  // namespace editor::ops_detail

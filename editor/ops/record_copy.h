// Appending a copy of a record through the drawing's add of its kind
// (scene/kind_adds.h): the same points, material, colour and kind's own
// values as that add takes them, a disc's rim as the record has it, a
// bitmap's pixels in a store of the copy's own.  The copy is unselected.
// Internal to editor/ops.
#pragma once

#include "editor/ops/record_walk.h"
#include "scene/kind_adds.h"

namespace editor::ops {

// What the add does not take over from the record.
template <typename R>
void TakeOver(R&, const R&) {}
// The drawing lays a new rim in the X-Y plane; the copy keeps the one the
// record has, which turns and mirrors have carried along with it.
inline void TakeOver(TDiscObject& copy, const TDiscObject& r) {
  for (int k = 0; k < 8; ++k) copy.Rim[k] = r.Rim[k];
}
inline void TakeOver(TBitmapObject& copy, const TBitmapObject& r) { CopyPixels(copy, r); }

// The new record, or nullptr when the add failed (the drawing has warned).
template <typename Kind>
typename Kind::Record* AppendCopy(TDrawing& d, Kind kind, const typename Kind::Record& r) {
  const std::int32_t before = Kind::Count(d);
  scene::AddFrom(d, kind, r);
  typename Kind::Record* copy = scene::Appended(d, kind, before);
  if (copy) TakeOver(*copy, r);
  return copy;
}

}  // namespace editor::ops

// FNV-1a over the drawing's records, eight bytes at a step, each step's
// high half folded into its low half.
#include "editor/app/drawing_fingerprint.h"

#include <cstring>

#include "scene/kinds.h"

namespace editor::app {

namespace {

struct Hash {
  std::uint64_t value = 14695981039346656037ull;
  void Bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, p + i, 8);
      value = (value ^ word) * 1099511628211ull;
      // A product carries a word's bits only upwards: without folding the
      // high half down, a change confined to the high bits (a coordinate's
      // sign and exponent) lives in a few bits of the state, and the same
      // change to two records alike cancels now and then.
      value ^= value >> 32;
    }
    for (; i < n; ++i) value = (value ^ p[i]) * 1099511628211ull;
  }
  template <class Record>
  void List(Record* const* list, std::int32_t count) {
    Bytes(&count, sizeof count);
    for (std::int32_t i = 1; i <= count && list; ++i)
      if (list[i]) Bytes(list[i], sizeof(Record));
  }
};

}  // namespace

std::uint64_t DrawingFingerprint(const TDrawing& d) {
  Hash h;
  h.Bytes(&d.Walls, sizeof d.Walls);
  scene::ForEachKind(scene::TAllKinds{}, [&](auto kind) { h.List(decltype(kind)::List(d), decltype(kind)::Count(d)); });
  return h.value;
}

}  // namespace editor::app

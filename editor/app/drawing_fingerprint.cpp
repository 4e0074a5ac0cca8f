// FNV-1a over the drawing's records, eight bytes at a step.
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

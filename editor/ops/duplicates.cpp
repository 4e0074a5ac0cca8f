// Removing duplicates in one pass per kind.
//
// The plain pass asks, for i = 1, 2, ..., whether record i has an identical
// copy among the records after it, and deletes it if so.  Here every record
// is filed by its stored bytes into a class of identical records, and a
// count per class of the records still ahead of i answers the same
// question at once, so a pass over n records costs n hash look-ups instead
// of n * n comparisons, with the same outcome.
#include "editor/ops/duplicates.h"

#include <deque>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "scene/drawing_file.h"
#include "scene/kinds.h"

namespace {

// ---- the stored fields of a record, as bytes --------------------------------------
// The fields the file stores (scene/drawing_file.h), each as its bytes in
// memory: equal bytes are equal fields bit for bit.

class TFieldBytes {
 public:
  void Clear() { bytes_.clear(); }
  template <typename... T>
  void operator()(const T&... fields) {
    (Add(fields), ...);
  }
  std::string_view View() const { return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()}; }

 private:
  template <typename T>
  void Add(const T& field) {
    if constexpr (std::is_arithmetic_v<T>) {
      const auto* p = reinterpret_cast<const unsigned char*>(&field);
      bytes_.insert(bytes_.end(), p, p + sizeof field);
    } else if constexpr (std::is_array_v<T>) {
      for (const auto& element : field) Add(element);
    } else {
      scene::Fields(field, *this);
    }
  }

  std::vector<unsigned char> bytes_;
};

template <typename R>
std::int16_t HasDuplicate(R** list, std::int32_t count, const R& record, std::int32_t first) {
  if (first < 1) first = 1;
  TFieldBytes wanted, other;
  scene::Fields(record, wanted);
  for (std::int32_t j = first; j <= count; ++j) {
    other.Clear();
    scene::Fields(*list[j], other);
    if (other.View() == wanted.View()) return 1;
  }
  return 0;
}

// ---- one pass over a kind ----------------------------------------------------------

template <typename R, typename Delete>
void RemoveFrom(R**& list, std::int32_t& count, Delete&& erase) {
  if (count <= 1) return;

  // File every record into its class of identical records.
  std::deque<std::string> keys;  // owns the bytes the map's views point into
  std::unordered_map<std::string_view, std::int32_t> classes;
  classes.reserve(std::size_t(count));
  std::vector<std::int32_t> classOf(std::size_t(count) + 1);
  TFieldBytes bytes;
  for (std::int32_t i = 1; i <= count; ++i) {
    bytes.Clear();
    scene::Fields(*list[i], bytes);
    auto found = classes.find(bytes.View());
    if (found == classes.end()) {
      keys.emplace_back(bytes.View());
      found = classes.emplace(keys.back(), std::int32_t(classes.size())).first;
    }
    classOf[i] = found->second;
  }

  // ahead[c]: records of class c in slots i + 1 .. count.
  std::vector<std::int32_t> ahead(classes.size(), 0);
  for (std::int32_t j = 2; j <= count; ++j) ++ahead[classOf[j]];

  std::int32_t i = 1;
  while (i <= count - 1) {
    if (ahead[classOf[i]] > 0) {
      // The last record moves into slot i, where it is no longer ahead.
      const std::int32_t last = count;
      erase(i);
      if (count < last) {
        --ahead[classOf[last]];
        classOf[i] = classOf[last];
      }
    }
    ++i;
    if (i <= count) --ahead[classOf[i]];
  }
}

// The kinds whose duplicates go, in the order they are looked at.
using TExaminedKinds =
    scene::TKindOrder<scene::TDiscKind, scene::TLinesKind, scene::TBarKind, scene::TRectKind, scene::TTriangleKind,
                      scene::TBolKind, scene::TLightKind, scene::TPointKind, scene::TBoxKind, scene::TSolidBoxKind>;

// Whether a record identical to the given one lies in the kind's list from
// first on.
template <typename Kind>
std::int16_t HasDuplicateOf(TDrawing* d, const typename Kind::Record& r, std::int32_t first) {
  return HasDuplicate(Kind::List(*d), Kind::Count(*d), r, first);
}

}  // namespace

void RemoveDuplicates(TDrawing* drawing) {
  TDrawing& d = *drawing;
  scene::ForEachKind(TExaminedKinds{}, [&d](auto kind) {
    using Kind = decltype(kind);
    RemoveFrom(Kind::List(d), Kind::Count(d), [&d](std::int32_t i) { Kind::Delete(d, i, true); });
  });
}

std::int16_t HasDuplicateDisc(TDrawing* d, TDiscObject r, std::int32_t first) {
  return HasDuplicateOf<scene::TDiscKind>(d, r, first);
}
std::int16_t HasDuplicateLines(TDrawing* d, TLineObject r, std::int32_t first) {
  return HasDuplicateOf<scene::TLinesKind>(d, r, first);
}
std::int16_t HasDuplicateBar(TDrawing* d, TBarObject r, std::int32_t first) {
  return HasDuplicateOf<scene::TBarKind>(d, r, first);
}
std::int16_t HasDuplicateRect(TDrawing* d, TRectObject r, std::int32_t first) {
  return HasDuplicateOf<scene::TRectKind>(d, r, first);
}
std::int16_t HasDuplicateTriangle(TDrawing* d, TTriangleObject r, std::int32_t first) {
  return HasDuplicateOf<scene::TTriangleKind>(d, r, first);
}
std::int16_t HasDuplicateBol(TDrawing* d, TBolObject r, std::int32_t first) {
  return HasDuplicateOf<scene::TBolKind>(d, r, first);
}
std::int16_t HasDuplicateLight(TDrawing* d, TBolObject r, std::int32_t first) {
  return HasDuplicateOf<scene::TLightKind>(d, r, first);
}
std::int16_t HasDuplicatePoint(TDrawing* d, TPointObject r, std::int32_t first) {
  return HasDuplicateOf<scene::TPointKind>(d, r, first);
}
std::int16_t HasDuplicateBox(TDrawing* d, TBoxObject r, std::int32_t first, std::int16_t kind) {
  if (kind == DRAW_SOLIDBOX) return HasDuplicateOf<scene::TSolidBoxKind>(d, r, first);
  return HasDuplicateOf<scene::TBoxKind>(d, r, first);
}

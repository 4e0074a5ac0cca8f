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
#include <unordered_map>
#include <vector>

namespace {

// ---- the stored fields of each kind, as bytes --------------------------------------

class TFieldBytes {
 public:
  void Clear() { bytes_.clear(); }
  template <typename T>
  void Add(const T& value) {
    const auto* p = reinterpret_cast<const unsigned char*>(&value);
    bytes_.insert(bytes_.end(), p, p + sizeof value);
  }
  void Add(const TVector3D& v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
  void Add(const TAttributes& a) {
    Add(a.Texture);
    Add(a.Roughness);
    Add(a.Mapping);
    Add(a.Diffusity);
    Add(a.Refraction);
    Add(a.Reflection);
    Add(a.Absorption);
    Add(a.ColorUsage);
  }
  template <std::size_t N>
  void Add(const TVector3D (&v)[N]) {
    for (const auto& p : v) Add(p);
  }
  std::string_view View() const { return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()}; }

 private:
  std::vector<unsigned char> bytes_;
};

void Fields(const TDiscObject& r, TFieldBytes& b) {
  b.Add(r.Center), b.Add(r.Normal), b.Add(r.Rim), b.Add(r.Radius), b.Add(r.Color), b.Add(r.Selected),
      b.Add(r.Attributes);
}
void Fields(const TLineObject& r, TFieldBytes& b) {
  b.Add(r.Start), b.Add(r.End), b.Add(r.Color), b.Add(r.Selected), b.Add(r.Attributes);
}
void Fields(const TBarObject& r, TFieldBytes& b) {
  b.Add(r.Corner), b.Add(r.Color), b.Add(r.Selected), b.Add(r.Attributes);
}
void Fields(const TRectObject& r, TFieldBytes& b) {
  b.Add(r.Corner), b.Add(r.Attributes), b.Add(r.Color), b.Add(r.Selected);
}
void Fields(const TTriangleObject& r, TFieldBytes& b) {
  b.Add(r.Corner), b.Add(r.Attributes), b.Add(r.Color), b.Add(r.Selected);
}
void Fields(const TBolObject& r, TFieldBytes& b) {
  b.Add(r.Center), b.Add(r.Radius), b.Add(r.Color), b.Add(r.Selected), b.Add(r.Attributes), b.Add(r.BolType);
}
void Fields(const TPointObject& r, TFieldBytes& b) {
  b.Add(r.Position), b.Add(r.Attributes), b.Add(r.Color), b.Add(r.Selected);
}
void Fields(const TBoxObject& r, TFieldBytes& b) {
  b.Add(r.Corner), b.Add(r.Color), b.Add(r.Selected), b.Add(r.Attributes);
}

template <typename R>
std::int16_t HasDuplicate(R** list, std::int32_t count, const R& record, std::int32_t first) {
  if (first < 1) first = 1;
  TFieldBytes wanted, other;
  Fields(record, wanted);
  for (std::int32_t j = first; j <= count; ++j) {
    other.Clear();
    Fields(*list[j], other);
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
    Fields(*list[i], bytes);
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

}  // namespace

void RemoveDuplicates(TDrawing* drawing) {
  TDrawing& d = *drawing;
  RemoveFrom(d.DiscList, d.DiscCount, [&d](std::int32_t i) { d.DeleteDisc(i, 1); });
  RemoveFrom(d.LinesList, d.LinesCount, [&d](std::int32_t i) { d.DeleteLines(i, 1); });
  RemoveFrom(d.BarList, d.BarCount, [&d](std::int32_t i) { d.DeleteBar(i, 1); });
  RemoveFrom(d.RectList, d.RectCount, [&d](std::int32_t i) { d.DeleteRect(i, 1); });
  RemoveFrom(d.TriangleList, d.TriangleCount, [&d](std::int32_t i) { d.DeleteTriangle(i, 1); });
  RemoveFrom(d.BolList, d.BolCount, [&d](std::int32_t i) { d.DeleteBol(i, 1); });
  RemoveFrom(d.LightList, d.LightCount, [&d](std::int32_t i) { d.DeleteLight(i, 1); });
  RemoveFrom(d.PointList, d.PointCount, [&d](std::int32_t i) { d.DeletePoint(i, 1); });
  RemoveFrom(d.BoxList, d.BoxCount, [&d](std::int32_t i) { d.DeleteBox(i, 1); });
  RemoveFrom(d.SolidBoxList, d.SolidBoxCount, [&d](std::int32_t i) { d.DeleteSolidBox(i, 1); });
}

std::int16_t HasDuplicateDisc(TDrawing* d, TDiscObject r, std::int32_t first) {
  return HasDuplicate(d->DiscList, d->DiscCount, r, first);
}
std::int16_t HasDuplicateLines(TDrawing* d, TLineObject r, std::int32_t first) {
  return HasDuplicate(d->LinesList, d->LinesCount, r, first);
}
std::int16_t HasDuplicateBar(TDrawing* d, TBarObject r, std::int32_t first) {
  return HasDuplicate(d->BarList, d->BarCount, r, first);
}
std::int16_t HasDuplicateRect(TDrawing* d, TRectObject r, std::int32_t first) {
  return HasDuplicate(d->RectList, d->RectCount, r, first);
}
std::int16_t HasDuplicateTriangle(TDrawing* d, TTriangleObject r, std::int32_t first) {
  return HasDuplicate(d->TriangleList, d->TriangleCount, r, first);
}
std::int16_t HasDuplicateBol(TDrawing* d, TBolObject r, std::int32_t first) {
  return HasDuplicate(d->BolList, d->BolCount, r, first);
}
std::int16_t HasDuplicateLight(TDrawing* d, TBolObject r, std::int32_t first) {
  return HasDuplicate(d->LightList, d->LightCount, r, first);
}
std::int16_t HasDuplicatePoint(TDrawing* d, TPointObject r, std::int32_t first) {
  return HasDuplicate(d->PointList, d->PointCount, r, first);
}
std::int16_t HasDuplicateBox(TDrawing* d, TBoxObject r, std::int32_t first, std::int16_t kind) {
  if (kind == DRAW_SOLIDBOX) return HasDuplicate(d->SolidBoxList, d->SolidBoxCount, r, first);
  return HasDuplicate(d->BoxList, d->BoxCount, r, first);
}

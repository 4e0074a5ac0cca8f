// Merge and Paste: the drawing's Merge, then the texture ids, the walls and
// Modified put right.
#include "editor/app/drawing_merges.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "scene/kinds.h"

namespace editor::app {

namespace {

// Texture ids below this name built-in patterns; id k + 6 names texture
// bitmap k.
constexpr std::int16_t kFirstBitmapTexture = 7;

// The counts of the kinds, at their places in the drawing's own order.
struct Counts {
  std::int32_t of[kKindCount];
  explicit Counts(const TDrawing& d) {
    scene::ForEachKind(scene::TAllKinds{}, [&](auto kind) { of[kind.kIndex] = decltype(kind)::Count(d); });
  }
};

// Every material block of the objects that came after the counts of before.
template <typename Visit>
void EachArrived(TDrawing& d, const Counts& before, Visit visit) {
  scene::ForEachKind(scene::TPlacedKinds{}, [&](auto kind) {
    using Kind = decltype(kind);
    if constexpr (scene::WithMaterial<typename Kind::Record>)
      for (std::int32_t i = before.of[Kind::kIndex] + 1; i <= Kind::Count(d); ++i) visit(Kind::List(d)[i]->Attributes);
  });
}

// Field by field: the blocks' padding holds whatever a read left there.
bool SameAttributes(const TAttributes& a, const TAttributes& b) {
  return a.Texture == b.Texture && a.Roughness == b.Roughness && a.Mapping == b.Mapping &&
         a.Diffusity == b.Diffusity && a.Refraction == b.Refraction && a.Reflection == b.Reflection &&
         a.Absorption == b.Absorption && a.ColorUsage == b.ColorUsage;
}
bool SameWalls(const TWalls& a, const TWalls& b) {
  return a.FloorColor == b.FloorColor && a.SkyColor == b.SkyColor && a.BackColor == b.BackColor &&
         a.LeftColor == b.LeftColor && a.RightColor == b.RightColor && a.UseFloor == b.UseFloor &&
         a.UseBack == b.UseBack && a.UseSky == b.UseSky && a.UseLeft == b.UseLeft && a.UseRight == b.UseRight &&
         SameAttributes(a.FloorAttributes, b.FloorAttributes) && SameAttributes(a.SkyAttributes, b.SkyAttributes) &&
         SameAttributes(a.BackAttributes, b.BackAttributes) && SameAttributes(a.LeftAttributes, b.LeftAttributes) &&
         SameAttributes(a.RightAttributes, b.RightAttributes);
}

std::int64_t Objects(const TDrawing& d) {
  std::int64_t objects = 0;
  scene::ForEachKind(scene::TAllKinds{}, [&](auto kind) { objects += decltype(kind)::Count(d); });
  return objects;
}

bool SamePicture(const TBitmapObject& a, const TBitmapObject& b) {
  if (a.Width != b.Width || a.Height != b.Height || std::strncmp(a.Name, b.Name, sizeof a.Name) != 0) return false;
  for (std::int32_t x = 0; x < a.Width; ++x)
    if (std::memcmp(a.Columns[x], b.Columns[x], std::size_t(a.Height) * sizeof(COLORREF)) != 0) return false;
  return true;
}

// Merges the file; then where each of the file's texture bitmaps ended up
// (the drawing's number of it), its duplicates of the drawing's own taken
// out again when asked.
std::vector<std::int32_t> MergeTextures(TDrawing& d, const char* path, bool reuse) {
  const std::int32_t own = d.TextureBitmapCount;
  d.Merge(path);
  const std::int32_t arrived = d.TextureBitmapCount - own;
  std::vector<std::int32_t> place(std::size_t(arrived) + 1);
  // Which of the new ones stand for one of the drawing's.
  std::vector<bool> duplicate(place.size(), false);
  for (std::int32_t j = 1; j <= arrived; ++j) {
    place[j] = own + j;
    if (!reuse) continue;
    for (std::int32_t k = 1; k <= own; ++k)
      if (SamePicture(*d.TextureBitmapList[own + j], *d.TextureBitmapList[k])) {
        place[j] = k;
        duplicate[j] = true;
        break;
      }
  }
  // Out from the highest slot down: a delete moves the last bitmap into the
  // hole, and the last is then always one that stays.
  std::vector<std::int32_t> at(place.size());  // current slot of each new one
  for (std::int32_t j = 1; j <= arrived; ++j) at[j] = own + j;
  for (std::int32_t j = arrived; j >= 1; --j) {
    if (!duplicate[j]) continue;
    const std::int32_t slot = at[j], last = d.TextureBitmapCount;
    d.DeleteTextureBitmap(slot);
    if (slot != last)
      for (std::int32_t m = 1; m <= arrived; ++m)
        if (at[m] == last) at[m] = slot;
  }
  for (std::int32_t j = 1; j <= arrived; ++j)
    if (!duplicate[j]) place[j] = at[j];
  return place;
}

void MergeFile(TDrawing& d, const char* path, bool paste) {
  const std::int16_t modified = d.Modified;
  const TWalls walls = d.Walls;
  const std::int64_t objects = Objects(d);
  const Counts before(d);
  const std::vector<std::int32_t> place = MergeTextures(d, path, paste);
  const std::int32_t arrived = std::int32_t(place.size()) - 1;
  const auto follow = [&](TAttributes& a) {
    // An id that names no texture bitmap of the file is left as it came,
    // and so is one whose new number would not fit.
    const std::int32_t k = a.Texture - (kFirstBitmapTexture - 1);
    if (a.Texture < kFirstBitmapTexture || k > arrived) return;
    const std::int32_t id = place[k] + kFirstBitmapTexture - 1;
    if (id <= INT16_MAX) a.Texture = std::int16_t(id);
  };
  EachArrived(d, before, follow);
  // The file's walls come with a merge, naming the file's pictures too; a
  // paste keeps the drawing's own.
  if (paste) {
    d.Walls = walls;
  } else {
    for (TAttributes* a : {&d.Walls.FloorAttributes, &d.Walls.SkyAttributes, &d.Walls.BackAttributes,
                           &d.Walls.LeftAttributes, &d.Walls.RightAttributes})
      follow(*a);
  }
  // A merge only adds objects and takes walls.
  const bool changed = Objects(d) != objects || !SameWalls(d.Walls, walls);
  d.Modified = changed ? 1 : modified;
}

}  // namespace

void MergeDrawingFile(TDrawing& drawing, const char* path) { MergeFile(drawing, path, false); }
void PasteDrawingFile(TDrawing& drawing, const char* path) { MergeFile(drawing, path, true); }

}  // namespace editor::app

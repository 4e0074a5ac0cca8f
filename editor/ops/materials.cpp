// Recolouring, new attributes, and the texture bookkeeping.
#include "editor/ops/materials.h"

#include "editor/ops/record_walk.h"
#include "scene/allocation.h"

using namespace editor::ops;

namespace {

constexpr int kFirstBitmapId = 7;  // texture id of texture bitmap 1

// f(record) for every record of the ten kinds that carry a colour.
template <typename F>
void ForEachColoured(TDrawing& d, F&& f) {
  scene::ForEachRecordOf(scene::TPlacedKinds{}, d, [&](auto& r) {
    if constexpr (scene::Coloured<std::remove_reference_t<decltype(r)>>) f(r);
  });
}

// f(record) for every record of the eleven kinds that carry attributes.
template <typename F>
void ForEachAttributed(TDrawing& d, F&& f) {
  scene::ForEachRecordOf(scene::TPlacedKinds{}, d, [&](auto& r) {
    if constexpr (scene::WithMaterial<std::remove_reference_t<decltype(r)>>) f(r);
  });
}

// f(block) for every attribute block that holds a texture id: the objects',
// the walls' and the caller's.
template <typename F>
void ForEachTextureHolder(TDrawing& d, std::initializer_list<TAttributes*> extra, F&& f) {
  ForEachAttributed(d, [&](auto& r) { f(r.Attributes); });
  TWalls& w = d.Walls;
  for (TAttributes* a : {&w.FloorAttributes, &w.SkyAttributes, &w.BackAttributes, &w.LeftAttributes,
                         &w.RightAttributes})
    f(*a);
  for (TAttributes* a : extra)
    if (a) f(*a);
}

}  // namespace

void SetColorOfSelected(COLORREF color, TDrawing* drawing) {
  ForEachColoured(*drawing, [color](auto& r) {
    if (r.Selected != 0) r.Color = color;
  });
}

void SetAttributesOfSelected(TAttributes attributes, TDrawing* drawing) {
  ForEachAttributed(*drawing, [&attributes](auto& r) {
    if (r.Selected != 0) r.Attributes = attributes;
  });
}

std::int16_t TextureInUse(TDrawing* drawing, std::int16_t id) {
  bool used = false;
  ForEachAttributed(*drawing, [&](const auto& r) { used = used || r.Attributes.Texture == id; });
  return used ? 1 : 0;
}

void FlushUnusedTextures(TDrawing* drawing, std::initializer_list<TAttributes*> alsoRenumber) {
  TDrawing& d = *drawing;
  const std::int32_t total = d.TextureBitmapCount;
  if (total <= 0) return;

  // Step 1: which texture bitmaps the objects use, taken once before any
  // deletion.  slot[s] follows which of the original bitmaps sits in slot s.
  auto* used = scene::NewZeroed<std::int32_t>(std::size_t(total) + 1);
  auto* slot = scene::NewZeroed<std::int32_t>(std::size_t(total) + 1);
  if (!used || !slot) {
    scene::Free(used);
    scene::Free(slot);
    return;
  }
  ForEachAttributed(d, [&](const auto& r) {
    const int o = r.Attributes.Texture - (kFirstBitmapId - 1);
    if (o >= 1 && o <= total) used[o] = 1;
  });
  for (std::int32_t s = 1; s <= total; ++s) slot[s] = s;

  // Step 2: delete the unused ones.  Each deletion moves the last texture
  // bitmap into the freed slot, which is then looked at again.
  std::int32_t k = 1;
  while (k <= d.TextureBitmapCount) {
    const std::int32_t n = d.TextureBitmapCount;
    if (used[slot[k]]) {
      ++k;
      continue;
    }
    slot[k] = slot[n];
    d.DeleteTextureBitmap(k);
    if (d.TextureBitmapCount == n) ++k;  // nothing was deleted; never loop
  }

  // Step 3: one pass gives every id the slot its bitmap ended in.  Only the
  // walls and outside blocks can name a flushed bitmap: they become 0.
  std::int32_t* newSlot = used;  // reused: 0 for a flushed bitmap
  for (std::int32_t o = 1; o <= total; ++o) newSlot[o] = 0;
  for (std::int32_t s = 1; s <= d.TextureBitmapCount; ++s) newSlot[slot[s]] = s;
  ForEachTextureHolder(d, alsoRenumber, [&](TAttributes& a) {
    const int o = a.Texture - (kFirstBitmapId - 1);
    if (o < 1 || o > total) return;
    a.Texture = newSlot[o] == 0 ? 0 : std::int16_t(newSlot[o] + (kFirstBitmapId - 1));
  });
  scene::Free(used);
  scene::Free(slot);
}

void RemoveTexture(TDrawing* drawing, std::int16_t k, std::initializer_list<TAttributes*> alsoRenumber) {
  TDrawing& d = *drawing;
  const std::int32_t count = d.TextureBitmapCount;
  if (k < 1 || k > count) return;
  const int removed = k + (kFirstBitmapId - 1);
  const int last = count + (kFirstBitmapId - 1);
  ForEachTextureHolder(d, alsoRenumber, [&](TAttributes& a) {
    if (a.Texture == removed) a.Texture = 0;
    if (a.Texture == last) a.Texture = std::int16_t(removed);
  });
  d.DeleteTextureBitmap(k);
}

#include "scene/allocation.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "scene/records.h"

namespace scene {

namespace {
long g_fail_countdown = 0;
long g_live_blocks = 0;
}

void* AllocateZeroed(std::size_t count, std::size_t size) {
  if (g_fail_countdown > 0 && --g_fail_countdown == 0) return nullptr;
  // calloc checks count * size for overflow and hands back zeroed pages
  // without touching them, which keeps big pixel stores cheap.
  void* block = std::calloc(count == 0 ? 1 : count, size == 0 ? 1 : size);
  if (block) ++g_live_blocks;
  return block;
}

void* GrowZeroed(void* block, std::size_t count, std::size_t grown, std::size_t size) {
  if (grown < count || (size != 0 && grown > SIZE_MAX / size)) return nullptr;
  if (g_fail_countdown > 0 && --g_fail_countdown == 0) return nullptr;
  // realloc moves a large block by remapping its pages rather than copying
  // them, so a list that grows a little at a time costs no more than one
  // that doubles.
  void* moved = std::realloc(block, (grown == 0 ? 1 : grown) * (size == 0 ? 1 : size));
  if (!moved) return nullptr;
  if (!block) ++g_live_blocks;
  std::memset(static_cast<char*>(moved) + count * size, 0, (grown - count) * size);
  return moved;
}

void Free(void* block) {
  if (block) --g_live_blocks;
  std::free(block);
}

bool AllocatePixels(TBitmapObject* bitmap, int extraColumns, int extraPixels) {
  const std::int32_t width = bitmap->Width > 0 ? bitmap->Width : 0;
  const std::int32_t height = bitmap->Height > 0 ? bitmap->Height : 0;
  COLORREF** columns = NewZeroed<COLORREF*>(std::size_t(width) + extraColumns);
  if (!columns) return false;
  for (std::int32_t x = 0; x < width; ++x) {
    columns[x] = NewZeroed<COLORREF>(std::size_t(height) + extraPixels);
    if (!columns[x]) {
      for (std::int32_t k = 0; k < x; ++k) Free(columns[k]);
      Free(columns);
      return false;
    }
  }
  bitmap->Columns = columns;
  return true;
}

void FreeRecord(TBitmapObject* bitmap) {
  if (!bitmap) return;
  if (bitmap->Columns) {
    for (std::int32_t x = 0; x < bitmap->Width; ++x) Free(bitmap->Columns[x]);
    Free(bitmap->Columns);
  }
  Free(bitmap);
}

void FailNthAllocation(long n) { g_fail_countdown = n; }

long LiveBlocks() { return g_live_blocks; }

}  // namespace scene

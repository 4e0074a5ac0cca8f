// Global memory blocks.
#include "winapi/global_memory.h"

#include <cstdlib>
#include <map>

namespace {

struct Block {
  void* bytes;  // owned (malloc)
  DWORD size;
  unsigned locks = 0;
};

std::map<std::uintptr_t, Block>& Blocks() {
  static std::map<std::uintptr_t, Block> blocks;
  return blocks;
}

// Handles are small numbers of their own, never the block's address, so a
// handle used as a pointer fails at once instead of reaching the block.
std::uintptr_t g_nextBlock = 0x50000;

Block* FindBlock(HGLOBAL h) {
  auto it = Blocks().find(reinterpret_cast<std::uintptr_t>(h));
  return it == Blocks().end() ? nullptr : &it->second;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
  if (bytes == 0) return nullptr;
  void* p = (flags & GMEM_ZEROINIT) ? std::calloc(bytes, 1) : std::malloc(bytes);
  if (!p) return nullptr;
  const std::uintptr_t h = g_nextBlock++;
  Blocks()[h] = Block{p, bytes};
  return reinterpret_cast<HGLOBAL>(h);
}

LPVOID GlobalLock(HGLOBAL block) {
  Block* b = FindBlock(block);
  if (!b) return nullptr;
  ++b->locks;
  return b->bytes;
}

BOOL GlobalUnlock(HGLOBAL block) {
  Block* b = FindBlock(block);
  if (!b || b->locks == 0) return FALSE;
  --b->locks;
  return b->locks > 0;
}

HGLOBAL GlobalFree(HGLOBAL block) {
  auto it = Blocks().find(reinterpret_cast<std::uintptr_t>(block));
  if (it == Blocks().end()) return block;
  std::free(it->second.bytes);
  Blocks().erase(it);
  return nullptr;
}

DWORD GlobalSize(HGLOBAL block) {
  const Block* b = FindBlock(block);
  return b ? b->size : 0;
}

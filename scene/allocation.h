// Where a drawing's memory comes from: every list, record and pixel column
// is a zero-filled block of its own.  Failure is a null pointer, never an
// exception, so that the drawing can warn and go on.
//
// A test can make a chosen allocation fail, to watch the warnings and the
// state they leave, and count the blocks that are still held, to see that
// what was read is given back.
#pragma once

#include <cstddef>

struct TBitmapObject;

namespace scene {

void* AllocateZeroed(std::size_t count, std::size_t size);
void Free(void* block);

// The block of count elements grown to grown elements, the new ones
// zeroed; the block may move.  Null, with the block left as it was, when
// the memory cannot be had.
void* GrowZeroed(void* block, std::size_t count, std::size_t grown, std::size_t size);

template <typename T>
T* NewZeroed(std::size_t count = 1) {
  return static_cast<T*>(AllocateZeroed(count, sizeof(T)));
}

// A bitmap's zeroed pixel store: max(Width, 0) + extraColumns column
// entries, each of the first Width columns max(Height, 0) + extraPixels
// pixels.  False, with nothing allocated, when any block is missing.
bool AllocatePixels(::TBitmapObject* bitmap, int extraColumns, int extraPixels);

// Frees a record (null is fine); a bitmap's pixel store goes with it.
inline void FreeRecord(void* record) { Free(record); }
void FreeRecord(::TBitmapObject* bitmap);

// Test hook: the n-th allocation from now fails (1 = the next one); 0 turns
// the failure off.
void FailNthAllocation(long n);

// Test hook: how many blocks made here are not yet freed.
long LiveBlocks();

}  // namespace scene

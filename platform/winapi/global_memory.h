// Global memory blocks, as the picture readers and the Program Manager
// conversation use them.
//
// Implements: GlobalAlloc (GMEM_FIXED, GMEM_MOVEABLE, GMEM_ZEROINIT,
//   GMEM_DDESHARE and GMEM_SHARE, which change nothing here; GHND, GPTR),
//   GlobalLock with its lock count, GlobalUnlock, GlobalFree, GlobalSize.  A
//   block is one flat allocation of this process: it may exceed 64 KB and
//   its address never moves while it lives.  An allocation that cannot be
//   made gives 0, so the callers' failure paths run.  Global atoms are in
//   winapi/atoms.h, the Windows file functions in winapi/file_handles.h.
// Leaves out: discardable blocks (GMEM_DISCARDABLE is accepted and never
//   discards), GlobalReAlloc, GlobalHandle, local memory.
#pragma once

#include "winapi/types.h"

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_NOCOMPACT = 0x0010;
constexpr UINT GMEM_NODISCARD = 0x0020;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_DISCARDABLE = 0x0100;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// 0 when the block cannot be had (a size of 0 included).
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
// The block's address, counting one lock more; 0 for no block.
LPVOID GlobalLock(HGLOBAL block);
// TRUE while the block stays locked, FALSE once its lock count is 0.
BOOL GlobalUnlock(HGLOBAL block);
// 0 when the block was freed, the handle itself when it is no block.
HGLOBAL GlobalFree(HGLOBAL block);
// The size in bytes; 0 for no block.
DWORD GlobalSize(HGLOBAL block);

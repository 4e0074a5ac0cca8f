// Global memory blocks, global atoms and the Windows file functions, as the
// picture readers and the Program Manager conversation use them.
//
// Implements:
//   - GlobalAlloc (GMEM_FIXED, GMEM_MOVEABLE, GMEM_ZEROINIT, GMEM_DDESHARE
//     and GMEM_SHARE, which change nothing here; GHND, GPTR), GlobalLock
//     with its lock count, GlobalUnlock, GlobalFree, GlobalSize.  A block is
//     one flat allocation of this process: it may exceed 64 KB and its
//     address never moves while it lives.  An allocation that cannot be made
//     gives 0, so the callers' failure paths run;
//   - GlobalAddAtom (names matched without regard to case, a reference count
//     per atom, "#n" for the integer atom n), GlobalFindAtom,
//     GlobalDeleteAtom, GlobalGetAtomName;
//   - _lopen (OF_READ, OF_WRITE, OF_READWRITE), _lcreat, _lread, _hread,
//     _lwrite, _hwrite, _llseek, _lclose: binary files named by the
//     programs' paths (winapi/dos_paths.h), HFILE_ERROR on failure.
// Leaves out: discardable blocks (GMEM_DISCARDABLE is accepted and never
//   discards), GlobalReAlloc, GlobalHandle, local memory and local atoms,
//   the sharing flags of _lopen, OpenFile's OFSTRUCT.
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

// 0 for an empty, missing or unusable name.
ATOM GlobalAddAtom(LPCSTR name);
ATOM GlobalFindAtom(LPCSTR name);
// 0 when the atom was released (or is an integer atom), the atom itself
// when it is no atom.
ATOM GlobalDeleteAtom(ATOM atom);
// The name's length copied (at most size - 1 characters and the end).
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size);

// ---- Windows file functions ---------------------------------------------

using HFILE = int;
constexpr HFILE HFILE_ERROR = -1;
constexpr int OF_READ = 0x0000;
constexpr int OF_WRITE = 0x0001;
constexpr int OF_READWRITE = 0x0002;
constexpr int FILE_BEGIN = 0;
constexpr int FILE_CURRENT = 1;
constexpr int FILE_END = 2;

// Opens an existing file; the position is at its start.
HFILE _lopen(LPCSTR path, int mode);
// Creates the file or empties it, for reading and writing; the attribute
// is ignored.
HFILE _lcreat(LPCSTR path, int attribute);
// The bytes read (fewer at the file's end), or UINT(HFILE_ERROR).
UINT _lread(HFILE file, LPVOID buffer, UINT count);
LONG _hread(HFILE file, LPVOID buffer, LONG count);
// The bytes written, or UINT(HFILE_ERROR).
UINT _lwrite(HFILE file, const void* buffer, UINT count);
LONG _hwrite(HFILE file, const void* buffer, LONG count);
// The new position from the file's start, or HFILE_ERROR.
LONG _llseek(HFILE file, LONG offset, int origin);
// 0, or HFILE_ERROR for no open file.
HFILE _lclose(HFILE file);

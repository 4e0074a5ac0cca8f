// The Windows file functions, as the picture readers use them.
//
// Implements: _lopen (OF_READ, OF_WRITE, OF_READWRITE), _lcreat, _lread,
//   _hread, _lwrite, _hwrite, _llseek, _lclose: binary files named by the
//   programs' paths (winapi/dos_paths.h), HFILE_ERROR on failure.
// Leaves out: the sharing flags of _lopen, OpenFile's OFSTRUCT.
#pragma once

#include "winapi/types.h"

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

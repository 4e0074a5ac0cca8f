// Directories as the programs use them: listing by a DOS pattern, making one
// level, changing the current directory, and the Windows directory.
//
// Implements: FindFiles (the find-first / find-next walk over a pattern such
//   as "*.3dl"), MakeDirectory with the run-time library's error numbers,
//   ChangeDirectory, GetWindowsDirectory.
// Leaves out: attribute filters other than "ordinary files", 8.3 short names
//   (names are given as they are stored), a current directory per drive.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "winapi/types.h"

namespace platform {

// The names (no directory) of the ordinary files that match pattern, in the
// order the directory lists them.  The pattern is a path whose last
// component may hold "*" (any run of characters) and "?" (any one
// character), matched without regard to case; "*.*" matches every name.
// Directories, special files and hidden files (a name starting with ".") are
// left out.
std::vector<std::string> FindFiles(std::string_view pattern);

// Error numbers of the run-time library that MakeDirectory returns.
constexpr int kNoSuchPath = 2;    // ENOENT: a parent directory is missing
constexpr int kAccessDenied = 5;  // EACCES: the path exists already
constexpr int kRefused = 13;      // the directory cannot be made here
                                  // (permissions, read-only or full disk)

// Makes one directory level.  0 on success, else one of the numbers above.
// The root folder of a drive is made when missing, as a disk's root always
// exists; any other missing parent fails with kNoSuchPath.
int MakeDirectory(std::string_view path);

// Makes path the current directory ("\" is the root of drive C:, whose
// folder is made when missing).  false when that is not possible.
bool ChangeDirectory(std::string_view path);

}  // namespace platform

// The Windows directory, "C:\WINDOWS" (a folder of drive C:).  Copies it and
// its end into buffer when size holds both and returns its length; returns
// the size needed (length + 1) without copying otherwise.
UINT GetWindowsDirectory(LPSTR buffer, UINT size);

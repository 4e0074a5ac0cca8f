// Files named the way the programs name them.
//
// The programs keep DOS texts for their paths ("\daxel", "temp.$$$",
// "d:\windaxel\space.3d").  Every file the suite opens, creates, lists,
// renames or deletes goes through these functions, which turn such a text
// into a path of this machine:
//   - a host path (starting with "/") and a plain relative name are used as
//     they are;
//   - "\" separates components; a path without a drive letter that starts
//     with "\" is on drive C:;
//   - a drive letter maps to a host directory (see the path layer);
//   - each component is matched without regard to case.
//
// Implements: HostPath, OpenFile (fopen through HostPath), RemoveFile,
//   RenameFile.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// The host path for a program's path.  creating: the file is about to be
// created, so missing directories of a mapped drive may be made.
std::string HostPath(std::string_view path, bool creating = false);

// fopen through HostPath; "w" and "a" modes count as creating.
std::FILE* OpenFile(std::string_view path, const char* mode);
bool RemoveFile(std::string_view path);
bool RenameFile(std::string_view from, std::string_view to);
bool FileIsReadable(std::string_view path);

}  // namespace platform

// Files named the way the programs name them.
//
// The programs keep DOS texts for their paths ("\daxel", "temp.$$$",
// "d:\windaxel\space.3d").  Every file the suite opens, creates, lists,
// renames, deletes or runs goes through HostPath, which turns such a text
// into a path of this machine:
//   - "\" and "/" both separate components; repeated separators count once;
//   - "x:" names drive x, which maps to a host folder: DAXEL_DRIVE_X in the
//     environment when set, else the folder a program set as the drive's
//     default (the installer sets a: to the folder it runs from), else
//     <data home>/daxel/drives/x, the data home being $XDG_DATA_HOME or
//     ~/.local/share.  "x:name" is taken from the drive's root;
//   - a path without a drive that starts with a separator is on drive C:;
//   - on a drive, "." and ".." are resolved within the drive and never lead
//     above its root, as on a real disk;
//   - each component of a drive path or a relative name is matched without
//     regard to case against what exists (an exact match first, then the
//     first in byte order of the names that differ only in case); a
//     component that matches nothing is kept as written;
//   - a host path (starting with "/") is used as it is, apart from "\"
//     turning into "/"; a relative name stays relative to the current
//     directory;
//   - a file created on a drive gets its missing directories, the drive's
//     own folder included.
//
// Implements: HostPath, PathDrive, DriveFolder, MakeDriveFolder, SetDefaultDriveFolder, OpenFile (fopen
//   through HostPath), RemoveFile, RenameFile, FileIsReadable, SplitPath (the
//   drive, directory, name and extension of a path), PlainName (a name read
//   from a file, made safe to use as a file name inside a directory).
// Leaves out: a current directory per drive (every drive path starts at the
//   drive's root), 8.3 short names, file attributes and sharing modes.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// The host path for a program's path.  creating: the file is about to be
// created, so missing directories of a drive path are made.
std::string HostPath(std::string_view path, bool creating = false);

// The drive a path is on: 'a' to 'z' for a drive path (one with a drive
// letter, or starting with a separator: 'c'), 0 for a host path or a
// relative name.
char PathDrive(std::string_view path);

// The host folder that drive letter (a to z, any case) maps to, without a
// trailing "/".  The folder may not exist yet.
std::string DriveFolder(char drive);
// Makes the drive's folder (and its parents) when missing; false when it
// cannot be made.
bool MakeDriveFolder(char drive);
// The folder a drive maps to when DAXEL_DRIVE_<letter> is not set; an empty
// folder restores the data-home default.
void SetDefaultDriveFolder(char drive, std::string_view host_folder);

// fopen through HostPath; "w" and "a" modes count as creating.
std::FILE* OpenFile(std::string_view path, const char* mode);
bool RemoveFile(std::string_view path);
bool RenameFile(std::string_view from, std::string_view to);
// A file (not a directory) that opens for reading.
bool FileIsReadable(std::string_view path);

// A path cut into its parts so that drive + dir + name + ext gives it back:
// drive "x:" or empty; dir up to and with the last separator ("\" or "/");
// ext from the last "." of the file part on, with the dot; name the rest.
struct PathParts {
  std::string drive;
  std::string dir;
  std::string name;
  std::string ext;
};
PathParts SplitPath(std::string_view path);

// A name that came from a file (a picture name stored in a drawing) reduced
// to its last component, so that a directory joined with it never reaches
// another directory: no drive, no separator, never "." or "..".  Empty when
// nothing usable is left.
std::string PlainName(std::string_view name);

}  // namespace platform

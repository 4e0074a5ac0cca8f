// The version library's file installation.
//
// VerInstallFile copies one file from a source directory to a target
// directory under a name of its own.  A source in the SZDD format
// (winapi/szdd.h) is expanded on the way; any other file is copied as it is,
// unless its name ends in "_", the mark of a compressed file: then it is
// damaged (VIF_CANNOTREADSRC), an empty file too.
// The new file is written as a temporary file in the target directory and
// renamed over the target only once it is complete, so a missing, damaged
// or short source, a full disk or any other failure leaves the old target as
// it was and no temporary file behind.  An installed program (an ELF file or
// a script) is executable.  The source is never changed, also when the
// target directory is the source's and the target is the source itself
// (then an uncompressed file is left as it is and counts as installed).
// Nothing outside the target file is touched: the target directory must
// exist and both names must be plain file names.
//
// The files carry no version resources, so every install is forced, with
// or without VIFF_FORCEINSTALL; the directory of a current version is never
// looked at, nor anything in it deleted.  No temporary file is ever left,
// so the temporary-name buffer receives an empty name and its length 0.
//
// Implements: VerInstallFile, VIFF_FORCEINSTALL, VIFF_DONTDELETEOLD and the
//   VIF_* result bits.
// Leaves out: version resources and their comparison (VerQueryValue,
//   GetFileVersionInfo, VerFindFile), languages and code pages.
#pragma once

#include "winapi/types.h"

constexpr UINT VIFF_FORCEINSTALL = 0x0001;
constexpr UINT VIFF_DONTDELETEOLD = 0x0002;

// Result bits; 0 is success.
constexpr DWORD VIF_TEMPFILE = 0x00000001;
constexpr DWORD VIF_MISMATCH = 0x00000002;
constexpr DWORD VIF_SRCOLD = 0x00000004;
constexpr DWORD VIF_DIFFLANG = 0x00000008;
constexpr DWORD VIF_DIFFCODEPG = 0x00000010;
constexpr DWORD VIF_DIFFTYPE = 0x00000020;
constexpr DWORD VIF_WRITEPROT = 0x00000040;
constexpr DWORD VIF_FILEINUSE = 0x00000080;
constexpr DWORD VIF_OUTOFSPACE = 0x00000100;
constexpr DWORD VIF_ACCESSVIOLATION = 0x00000200;
constexpr DWORD VIF_SHARINGVIOLATION = 0x00000400;
constexpr DWORD VIF_CANNOTCREATE = 0x00000800;
constexpr DWORD VIF_CANNOTDELETE = 0x00001000;
constexpr DWORD VIF_CANNOTRENAME = 0x00002000;
constexpr DWORD VIF_CANNOTDELETECUR = 0x00004000;
constexpr DWORD VIF_OUTOFMEMORY = 0x00008000;
constexpr DWORD VIF_CANNOTREADSRC = 0x00010000;
constexpr DWORD VIF_CANNOTREADDST = 0x00020000;
constexpr DWORD VIF_BUFFTOOSMALL = 0x00040000;

// srcDir and destDir are directories in the programs' paths ("a:",
// "C:\WinDaxel"); srcFileName and destFileName plain names in them.
// curDir is the directory of a current version (unused).  tmpFile holds
// *tmpFileLen characters.  The failure bits, or 0 when the file was
// installed:
//   VIF_CANNOTREADSRC  the source is missing, unreadable, damaged or short;
//   VIF_OUTOFSPACE     the target's disk is full;
//   VIF_WRITEPROT      the target's disk is read-only;
//   VIF_ACCESSVIOLATION the target directory may not be written;
//   VIF_CANNOTCREATE   the new file could not be made (also: no such
//                      directory, or a name that is not a plain name);
//   VIF_CANNOTRENAME   the new file could not take the target's place;
//   VIF_CANNOTDELETE   the target is the compressed source itself;
//   VIF_OUTOFMEMORY    the expanded file does not fit in memory.
DWORD VerInstallFile(UINT flags, LPCSTR srcFileName, LPCSTR destFileName, LPCSTR srcDir, LPCSTR destDir,
                     LPCSTR curDir, LPSTR tmpFile, UINT* tmpFileLen);

// The reading of a POV-Ray scene file and of the files it includes, line
// by line, for the import dialog.  No windows.
//
// A line that is an include directive ('#include "name"', blanks before it
// allowed; the name may also stand in angle brackets or alone) is not
// counted: the file it names is read in its place, by that name as written,
// from the current directory, and then the reading goes on after the
// directive.  Every other line counts, the last one also without a final
// line feed; CR-LF ends a line as LF does.
//
// What cannot be read is reported and passed over: a name that is not a
// readable ordinary file (missing, a directory, a device, or a name with a
// NUL in it), a file that is already being read further up the chain of
// includes (a file that includes itself, or a cycle), an include nested
// deeper than the limit, and every file past the limit of files one
// reading opens, which keeps a graph that includes the same files over and
// over from reading on for ever.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace editor::dialogs {

enum class Unreadable { NotAFile, AlreadyOpen, TooDeep, TooMany };

// "not a readable file", "includes itself", "nested too deeply", "too many files".
const char* Describe(Unreadable why);

// What the reading tells its reader, in the order it happens.
class TIncludeListener {
 public:
  virtual ~TIncludeListener() = default;
  // A file is open and about to be read (the main file or an include).
  virtual void FileOpened(const std::string& /*path*/) {}
  // An include directive, before the file it names is read.
  virtual void IncludeFound(const std::string& /*name*/) {}
  // A line that counts.
  virtual void LineRead() {}
  // A file that is passed over.
  virtual void FileUnreadable(const std::string& /*name*/, Unreadable /*why*/) {}
};

struct TIncludeLimits {
  int depth = 64;        // files open at once, the main file included
  int files = 10000;     // files one reading opens
};

// Reads path and, through its include directives, what it includes.
void ReadSceneFiles(const std::string& path, TIncludeListener& listener, const TIncludeLimits& limits = {});

// The name an include directive names, or nothing for any other line.
std::optional<std::string> IncludeName(std::string_view line);

}  // namespace editor::dialogs
